#pragma once

// The preview window over a recorded job, off screen, with scripted answers.

#include <gtest/gtest.h>

#include <memory>

#include "Printer.h"
#include "Prompter.h"
#include "SettingsStore.h"
#include "ShellOpen.h"
#include "clsModStampa.h"
#include "frmStampa.h"

namespace prova {

class FakeShell : public platform::Shell {
public:
    int result = platform::SE_ERR_NOASSOC;
    QStringList opened;
    int open(const QString& target, const QString&, int) override {
        opened << target;
        return result;
    }
};

// A recorded job of n pages, each with a diagonal line, and the real window
// over it (not yet shown).
struct Preview {
    platform::ScriptedPrompter prompter;
    platform::MemorySettingsStore settings;
    velmora::HeadlessPrinterDialogs dialogs;
    FakeShell shell;
    velmora::clsModStampa* job = nullptr;
    std::unique_ptr<velmora::frmStampa> w;

    explicit Preview(int pages, QString printer = platform::Printer::rasterPrinterName(),
                     QString tipo = QStringLiteral("Analisi")) {
        prompter.setOnUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        velmora::clsModStampa::Servizi s;
        s.prompter = &prompter;
        s.settings = &settings;
        s.dialogs = &dialogs;
        s.printerName = printer;
        job = new velmora::clsModStampa(s);
        job->NomeSoftware = QStringLiteral("Tessaro");
        job->TipoDocumento = tipo;
        job->setAnteprima(true);
        for (int i = 0; i < pages; ++i) {
            job->AggiungiClasseComando(
                QStringLiteral("Linea"),
                QStringLiteral("|x1=20|y1=20|x2=190|y2=%1|SpesCont=0,5|").arg(40 + 20 * i));
            if (i + 1 < pages) job->newPage();
        }
    }
    ~Preview() {
        w.reset();
        job->Release();
    }
    // Opens the window as EndDoc does, without the modal loop.
    velmora::frmStampa& open() {
        job->endDoc();  // the headless window of the job opens and closes at once
        w = std::make_unique<velmora::frmStampa>(
            velmora::frmStampa::Servizi{&prompter, &settings, &shell});
        w->resize(1200, 800);
        w->Init(job);
        w->show();
        w->LayOut();
        w->ShowFirstPage();
        w->ImpostaForm();
        return *w;
    }
    const velmora::Ui::AzionifrmStampa& azioni() const { return w->controlli().azioni; }
    int32_t page() const { return job->stato().nPagCorr; }
};

}  // namespace prova
