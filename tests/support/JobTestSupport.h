/*
 * A fixture that builds a clsModStampa job around test doubles: a scripted prompter that fails the
 * test on any unexpected prompt, an in-memory settings store, headless printer dialogs and a
 * window factory. Each window the job asks for is a new HeadlessPreviewWindow that takes the
 * current whileShown hook, is counted in windowsOpened and is remembered in lastWindow. namesOf
 * lists the command names of a page.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Printer.h"
#include "Prompter.h"
#include "SettingsStore.h"
#include "clsModStampa.h"

// A job with scripted prompts, an in-memory settings store and the window-less
// window and dialogs; its printer is the PDF printer unless told otherwise.
struct JobFixture {
    platform::ScriptedPrompter prompter;
    platform::MemorySettingsStore settings;
    velmora::HeadlessPrinterDialogs dialogs;
    // Points at the latest window, which the factory hands away inside a unique_ptr, so the
    // fixture does not own it.
    velmora::HeadlessPreviewWindow* lastWindow = nullptr;
    // Set this before the job opens a window; each window copies the hook when it is created, so
    // later changes do not reach windows already made.
    std::function<void(velmora::clsModStampa&)> whileShown;
    int windowsOpened = 0;
    velmora::clsModStampa* job = nullptr;

    explicit JobFixture(QString printer = platform::Printer::pdfPrinterName()) {
        prompter.setOnUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        velmora::clsModStampa::Servizi s;
        s.prompter = &prompter;
        s.settings = &settings;
        s.dialogs = &dialogs;
        s.printerName = printer;
        // The factory captures this, so the fixture must stay in place for as long as the job can
        // still open windows.
        s.window = [this] {
            auto w = std::make_unique<velmora::HeadlessPreviewWindow>();
            w->whileShown = whileShown;
            lastWindow = w.get();
            ++windowsOpened;
            return w;
        };
        job = new velmora::clsModStampa(s);
    }
    // The job is freed through Release, not delete.
    ~JobFixture() { job->Release(); }
    velmora::clsModStampa& j() { return *job; }
};

inline QStringList namesOf(const velmora::ClsPagina& p) {
    QStringList n;
    for (const auto& c : p.Comandi()) n << c->NomeComando;
    return n;
}
