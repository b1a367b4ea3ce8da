#include "ReportCommand.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextStream>

#include <optional>

#include "Prompter.h"
#include "Report.h"
#include "SettingsStore.h"
#include "ShellOpen.h"
#include "StampaAnalisi.h"
#include "sovraccarichi.h"

namespace {

// The command opens nothing on the desktop.
class NoShell : public platform::Shell {
public:
    int open(const QString&, const QString&, int) override { return platform::SE_ERR_NOASSOC; }
};

int usage(QTextStream& err, const QString& why) {
    err << "tessaro report: " << why << "\n"
        << "uso: tessaro report FILE.TSR [--json]\n";
    err.flush();
    return 2;
}

// Reads the file into a window that is never shown, as the window reads it.
// Returns 0 when the whole file was read (a file of another version is read
// after its warning), else the exit status after the message naming the file.
int leggiAnalisi(const QString& command, const QString& path, sovraccarichi& window,
                 QTextStream& err) {
    window.ModifDatiCarichi = 0;
    err.flush();
    const sovraccarichi::Apertura result = window.apriAnalisi(path);
    window.ModifDatiCarichi = 0;
    if (result == sovraccarichi::Apertura::Letta) {
        // The window said why on standard error; what it refused would be missing
        // from the output, so nothing is written.
        if (window.valoreRifiutato.isEmpty()) return 0;
        err << "tessaro " << command << ": il file \"" << path
            << "\" contiene un valore che la finestra rifiuta: non si scrive nulla.\n";
        err.flush();
        return 1;
    }
    if (result == sovraccarichi::Apertura::Danneggiata)
        err << "tessaro " << command << ": il file \"" << path
            << "\" è danneggiato o troncato e non è stato letto per intero.\n";
    err.flush();
    return 1;
}

}  // namespace

int runReportCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    bool json = false;
    QString path;
    for (const QString& a : args) {
        if (a == QLatin1String("--json")) {
            json = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage(err, QStringLiteral("opzione sconosciuta %1").arg(a));
        } else if (path.isEmpty()) {
            path = a;
        } else {
            return usage(err, QStringLiteral("un solo file per volta"));
        }
    }
    if (path.isEmpty()) return usage(err, QStringLiteral("manca il file da leggere"));

    // The user's own placement settings are neither read nor written.
    platform::MemorySettingsStore settings;
    platform::ConsolePrompter prompter;
    NoShell shell;
    sovraccarichi window(settings, prompter, shell);
    if (const int status = leggiAnalisi(QStringLiteral("report"), path, window, err)) return status;

    const QStringList lines = reportLines(buildReport(window.dati));
    if (json) {
        QJsonObject o;
        o.insert(QStringLiteral("lines"), QJsonArray::fromStringList(lines));
        out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) << "\n";
    } else {
        for (const QString& l : lines) out << l << "\n";
    }
    out.flush();
    return 0;
}

int runPrintCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    auto usagePrint = [&](const QString& why) {
        err << "tessaro print: " << why << "\n"
            << "uso: tessaro print FILE.TSR --pdf OUT.pdf\n"
            << "     tessaro print FILE.TSR [--printer NOME]\n";
        err.flush();
        return 2;
    };
    QString path;
    std::optional<QString> pdf, printer;
    for (int i = 0; i < args.size(); ++i) {
        QString a = args[i];
        if (!a.startsWith(QLatin1String("--"))) {
            if (!path.isEmpty()) return usagePrint(QStringLiteral("un solo file per volta"));
            path = a;
            continue;
        }
        QString value;
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            value = a.mid(eq + 1);
            a = a.left(eq);
        } else if (a == QLatin1String("--pdf") || a == QLatin1String("--printer")) {
            if (i + 1 >= args.size())
                return usagePrint(QStringLiteral("manca il valore dopo %1").arg(a));
            value = args[++i];
        }
        if (a == QLatin1String("--pdf"))
            pdf = value;
        else if (a == QLatin1String("--printer"))
            printer = value;
        else
            return usagePrint(QStringLiteral("opzione sconosciuta %1").arg(a));
    }
    if (path.isEmpty()) return usagePrint(QStringLiteral("manca il file da stampare"));
    if (pdf && printer) return usagePrint(QStringLiteral("--pdf e --printer si escludono"));
    if (pdf && pdf->isEmpty()) return usagePrint(QStringLiteral("manca il file PDF dopo --pdf"));
    if (printer && printer->isEmpty())
        return usagePrint(QStringLiteral("manca il nome della stampante dopo --printer"));

    // A real printer is one the system has; the default is the system's own.
    QString printerName;
    if (!pdf) {
        const QStringList installed = QPrinterInfo::availablePrinterNames();
        printerName = printer ? *printer : QPrinterInfo::defaultPrinterName();
        if (!printer && printerName.isEmpty()) {
            err << "tessaro print: il sistema non ha una stampante predefinita: "
                   "indicarne una con --printer NOME\n";
            err.flush();
            return 1;
        }
        if (!installed.contains(printerName)) {
            err << "tessaro print: la stampante \"" << printerName
                << "\" non è installata nel sistema\n";
            err.flush();
            return 1;
        }
    }

    platform::MemorySettingsStore settings;
    platform::ConsolePrompter prompter;
    NoShell shell;
    sovraccarichi window(settings, prompter, shell);
    if (const int status = leggiAnalisi(QStringLiteral("print"), path, window, err)) return status;

    OpzioniStampa opzioni;
    opzioni.anteprima = false;  // straight to the printer, no window
    opzioni.stampante = pdf ? QStringLiteral("Velmora PDF") : printerName;

    // The PDF goes to an unnamed file beside the target, which takes the
    // target's place in one step once it is whole: a print that fails or is
    // killed leaves the old file as it was and nothing else behind.
    const QString target = pdf ? QFileInfo(*pdf).absoluteFilePath() : QString();
    std::optional<QSaveFile> file;
    if (pdf) {
        file.emplace(target);
        if (!file->open(QIODevice::WriteOnly)) {
            err << "tessaro print: impossibile scrivere il file \"" << target
                << "\": " << file->errorString() << "\n";
            err.flush();
            return 1;
        }
        // The library writes by name: the open file's own name in this process.
        opzioni.fileUscita = QStringLiteral("/proc/self/fd/%1").arg(file->handle());
    }
    err.flush();
    const QString why = StampaAnalisi(window.dati, prompter, opzioni);
    const bool written = !pdf || QFileInfo(opzioni.fileUscita).size() > 0;
    if (!why.isEmpty() || !written || (file && !file->commit())) {
        err << "tessaro print: stampa non riuscita"
            << (why.isEmpty()
                    ? (file && written ? QStringLiteral(": ") + file->errorString() : QString())
                    : QStringLiteral(": ") + why)
            << "\n";
        err.flush();
        return 1;
    }
    out << (pdf ? target : printerName) << "\n";
    out.flush();
    return 0;
}
