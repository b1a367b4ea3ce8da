// Command line of the print library: what a model or document file holds, the
// printers, and the registration of the component.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "CreaDXF.h"
#include "Errore.h"
#include "FinestraCli.h"
#include "ModelloStampa.h"
#include "Modifiche.h"
#include "Printer.h"
#include "Prompter.h"
#include "Selezione.h"
#include "Translations.h"
#include "VbConv.h"
#include "clsModStampa.h"

namespace {

// Errors go out in the local 8-bit encoding and results in UTF-8, each followed by a newline.
void err(const QString& s) {
    std::fprintf(stderr, "%s\n", s.toLocal8Bit().constData());
}
void out(const QString& s) {
    std::fprintf(stdout, "%s\n", s.toUtf8().constData());
}

// Exit code 2 marks a command line that was not understood; callers return this value as it is.
int usage() {
    err(
        QStringLiteral("Uso: velmora render FILE.VLM|FILE.DSS --out PATH [--format png|pdf] "
                       "[--dpi N] [--page N]\n"
                       "     velmora info FILE.VLM|FILE.DSS [--json]\n"
                       "     velmora dxf FILE.VLM OUT.DXF\n"
                       "     velmora print FILE.VLM|FILE.DSS [--printer NOME] [--page N] "
                       "[--copies N]\n"
                       "     velmora preview FILE | velmora design [FILE]\n"
                       "     velmora printers\n"
                       "     velmora register | velmora unregister"));
    return 2;
}

QString libraryPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libvelmora.so");
}

// Loads the library beside the program and calls its DllRegisterServer or DllUnregisterServer. A
// missing symbol counts as -1, and any negative result is reported in hex (-1 as 0xffffffff) with
// exit 1. RTLD_NODELETE keeps the library loaded after dlclose.
int registration(bool add) {
    const QString path = libraryPath();
    void* h = ::dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!h) {
        err(QStringLiteral("velmora: impossibile caricare la libreria \"%1\"").arg(path));
        return 1;
    }
    auto f = reinterpret_cast<int32_t (*)()>(
        ::dlsym(h, add ? "DllRegisterServer" : "DllUnregisterServer"));
    const int32_t hr = f ? f() : -1;
    ::dlclose(h);
    if (hr < 0) {
        err(QStringLiteral("velmora: %1 non riuscita (codice 0x%2)")
                .arg(add ? QStringLiteral("registrazione") : QStringLiteral("rimozione"))
                .arg(static_cast<uint32_t>(hr), 8, 16, QLatin1Char('0')));
        return 1;
    }
    out(add ? QStringLiteral("Registrata: %1").arg(path)
            : QStringLiteral("Rimossa la registrazione di %1").arg(path));
    return 0;
}

// Prints every printer on its own line, the default marked "* " and the rest indented by two
// spaces so the names align.
int printers() {
    const QString current = platform::Printer::defaultPrinterName();
    for (const QString& name : platform::Printer::availablePrinterNames())
        out((name == current ? QStringLiteral("* ") : QStringLiteral("  ")) + name);
    return 0;
}

// Index k follows the order of chiaviIntestazione(), which info pairs with it, so the two must
// stay in step. Cases 6 and 10 are the two fields returned as doubles, and any other k gives the
// last field.
QJsonValue headerValue(const velmora::modello::Intestazione& h, int k) {
    const auto& a = h.attributi;
    switch (k) {
        case 0:
            return h.PaperSize;
        case 1:
            return h.Orientamento;
        case 2:
            return h.PrintyQuality;
        case 3:
            return a.tipo_camp_Sup;
        case 4:
            return a.col_camp_Sup;
        case 5:
            return a.col_contorno_Sup;
        case 6:
            return static_cast<double>(a.spes_contorno_Sup);
        case 7:
            return a.tipo_contorno_Sup;
        case 8:
            return a.col_Linea;
        case 9:
            return a.tipo_Linea;
        case 10:
            return static_cast<double>(a.spes_Linea);
        case 11:
            return a.CarattereTesto_gen;
        case 12:
            return a.DimensTesto_gen;
        case 13:
            return a.BoldTesto_gen;
        case 14:
            return a.CorsivoTesto_gen;
        case 15:
            return a.BarratoTesto_gen;
        case 16:
            return a.SottolineatoTesto_gen;
        case 17:
            return a.ColoreTesto_gen;
        case 18:
            return a.OpacoTesto_gen;
        default:
            return a.ColoreOpacoTesto_gen;
    }
}

// A model or document file read for a command: refused (folders, devices, files
// beyond the bounds), not a model, or read with warnings on standard error.
// Nothing when the command must exit 1 (the message is given). The header's values
// and which keys were found go to `intestazione` and `trovate` when asked for.
std::optional<velmora::modello::Lettura> leggiPerComando(
    const QString& path, velmora::modello::Intestazione* intestazione = nullptr,
    QList<bool>* trovate = nullptr) {
    using namespace velmora::modello;
    // The read's own error is printed with its first letter lowered, so a message beginning "Il"
    // comes out beginning "il".
    Lettura l = leggiFile(path);
    if (l.errore) {
        QString motivo = l.errore->descrizione();
        if (!motivo.isEmpty()) motivo[0] = motivo[0].toLower();
        err(QStringLiteral("velmora: ") + motivo);
        return std::nullopt;
    }
    // A read with no header keys and no entries is not taken as a model, even when it reports no
    // error.
    if (l.intestazione.isEmpty() && l.voci.voci.isEmpty()) {
        err(QStringLiteral("velmora: il file \"%1\" non è un modello né un documento di stampa")
                .arg(path));
        return std::nullopt;
    }
    // found is indexed by key number, one slot per known key. A value that assegna refuses throws,
    // leaves its slot false and sets refused, and the loop goes on with the other keys. The
    // warning that follows fires when any slot stays false, when any value was refused, or when
    // incomplete entries exceed the single one a truncated file may end in: a truncated file with
    // 1 incomplete entry passes, with 2 it warns. In every one of these cases the read still
    // succeeds.
    QList<bool> found(chiaviIntestazione().size(), false);
    bool refused = false;
    Intestazione h;
    for (const auto& [k, v] : l.intestazione) {
        try {
            assegna(h, k, v);
            found[k] = true;
        } catch (const velmora::Errore&) {
            refused = true;
        }
    }
    // The entry the file ends inside is named by the engine's reading message.
    if (found.contains(false) || refused || l.voci.incomplete > (l.voci.troncato ? 1 : 0))
        err(QStringLiteral("velmora: attenzione: il file \"%1\" è di un'altra versione o ha voci "
                           "incomplete; si legge quello che contiene")
                .arg(path));
    // The outputs are written only when the read succeeds.
    if (intestazione) *intestazione = h;
    if (trovate) *trovate = found;
    return l;
}

// The header comes from the checked read. The pages come from a separate read by a print job on
// the PDF printer, so no system printer is needed. Both are shown either as JSON or as lines of
// text.
int info(const QString& path, bool json) {
    using namespace velmora::modello;
    // The header as written, key by key.
    Intestazione h;
    QList<bool> found;
    // Returns before the job exists, so nothing needs releasing on this path.
    if (!leggiPerComando(path, &h, &found)) return 1;

    // The pages as the engine reads them (unknown command names are dropped with their message).
    velmora::clsModStampa::Servizi s;
    s.printerName = platform::Printer::pdfPrinterName();
    auto* job = new velmora::clsModStampa(s);
    job->NomeDocumento = QFileInfo(path).absoluteFilePath();
    job->leggiModello();

    const QStringList& keys = chiaviIntestazione();
    if (json) {
        QJsonObject o;
        o.insert(QStringLiteral("file"), path);
        for (int k = 0; k < keys.size(); ++k) {
            // The JSON field name is the key without its first character and its last two.
            QString name = keys[k].mid(1, keys[k].size() - 3);
            // A key the file lacks becomes null.
            o.insert(name, found[k] ? headerValue(h, k) : QJsonValue());
        }
        QJsonArray pages;
        // A job without pages gives an empty array.
        if (job->Pagine()) {
            for (const auto& p : *job->Pagine()) {
                QJsonArray commands;
                for (const auto& c : p->Comandi())
                    commands.append(QJsonObject{{QStringLiteral("name"), c->NomeComando},
                                                {QStringLiteral("spec"), c->StringaComando}});
                pages.append(QJsonObject{{QStringLiteral("commands"), commands}});
            }
        }
        o.insert(QStringLiteral("pages"), pages);
        std::fputs(QJsonDocument(o).toJson(QJsonDocument::Indented).constData(), stdout);
    } else {
        out(QStringLiteral("File: %1").arg(path));
        for (int k = 0; k < keys.size(); ++k) {
            QJsonValue v = headerValue(h, k);
            // Missing keys print "(assente)", booleans True or False, and strings as they are.
            // Fields 6 and 10 get up to 7 significant digits, and the rest print as integers.
            QString text = !found[k]             ? QStringLiteral("(assente)")
                           : v.isBool()          ? (v.toBool() ? "True" : "False")
                           : v.isString()        ? v.toString()
                           : (k == 6 || k == 10) ? QString::number(v.toDouble(), 'g', 7)
                                                 : QString::number(v.toInt());
            out(keys[k] + QLatin1Char(' ') + text);
        }
        const int n = job->PagineTotAnteprima();
        out(QStringLiteral("Pagine: %1").arg(n));
        for (int i = 0; i < n; ++i) {
            const auto& c = (*job->Pagine())[i]->Comandi();
            out(QStringLiteral("Pagina %1: %2 comandi").arg(i + 1).arg(c.size()));
            for (const auto& cmd : c) {
                QString spec = cmd->StringaComando;
                // A line break inside a command spec is shown as the two characters \n, so each
                // command stays on one line.
                spec.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
                out(QStringLiteral("  %1  %2").arg(cmd->NomeComando, spec));
            }
        }
    }
    // The job is ended through Release rather than delete.
    job->Release();
    return 0;
}

// A job that prints on `printerName` with the model of `file` read, released when it goes.
struct Rilascia {
    // Lets Lavoro end a job through Release on every return path.
    void operator()(velmora::clsModStampa* j) const { j->Release(); }
};
using Lavoro = std::unique_ptr<velmora::clsModStampa, Rilascia>;

Lavoro apriLavoro(const QString& printerName, const QString& file) {
    velmora::clsModStampa::Servizi s;
    s.printerName = printerName;
    Lavoro job(new velmora::clsModStampa(s));
    // The name is set before leggiModello, which reads the model from it.
    job->NomeDocumento = QFileInfo(file).absoluteFilePath();
    // The header sets paper and orientation of the printer.
    job->leggiModello();
    return job;
}

// Pages prima..ultima in a document begun on the job's printer; false, told and the document
// dropped, when a step fails.
bool stampaPagine(velmora::clsModStampa& job, int prima, int ultima) {
    // One document comes from beginDoc, with newPage only between pages: for pages 2 to 4 it
    // prints 2, new page, 3, new page, 4. On success the caller still has to call endDoc.
    platform::Printer& p = job.printer();
    if (!p.beginDoc()) {
        err(QStringLiteral("velmora: %1").arg(p.lastError()));
        return false;
    }
    for (int i = prima; i <= ultima; ++i) {
        if (i > prima && !p.newPage()) {
            err(QStringLiteral("velmora: %1").arg(p.lastError()));
            p.killDoc();
            return false;
        }
        job.StampaPagina(i);
    }
    return true;
}

// The value of option args[i], after "=" (the name then cut to "--name") or the next
// argument (i moves on to it); false when there is none.
bool valoreOpzione(const QStringList& args, int& i, QString& nome, QString& valore) {
    // "--dpi=300" gives "--dpi" and "300" and leaves i unchanged. "--dpi 300" takes "300" from the
    // next argument and moves i onto it, so the caller's loop skips it. "--dpi=" gives an empty
    // value, and an option last on the line without "=" gives false.
    const qsizetype eq = nome.indexOf(QLatin1Char('='));
    if (eq >= 0) {
        valore = nome.mid(eq + 1);
        nome = nome.left(eq);
        return true;
    }
    if (i + 1 < args.size()) {
        valore = args[++i];
        return true;
    }
    return false;
}

// Options of render, each with its value as the next argument or after "=".
struct OpzioniRender {
    QString file, out, format;
    // Used only for PNG output.
    int dpi = 150;
    int page = 0;  // 0 = all
};

// A whole number written with "," or "." (no fraction); nothing otherwise.
std::optional<int> intero(const QString& text) {
    // "3,0" and "3.0" give 3, while "2.5" gives nothing. The 1e9 limit keeps the cast within int.
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || d != std::floor(d) || std::abs(d) > 1e9) return std::nullopt;
    return static_cast<int>(d);
}

// Starts at 1, past "render", and takes one file name only; a repeated option keeps its last
// value. An unknown option, a missing value or a value out of range (dpi outside 10–2400, page
// under 1) makes it return nothing, which main turns into the usage text; so does a missing file
// or --out. Without --format, only a name ending in .pdf, in any case, gives PDF, so "out.jpg"
// gives PNG.
std::optional<OpzioniRender> opzioniRender(const QStringList& args) {
    OpzioniRender o;
    for (int i = 1; i < args.size(); ++i) {
        QString a = args[i];
        if (!a.startsWith(QLatin1String("--"))) {
            if (!o.file.isEmpty()) return std::nullopt;
            o.file = a;
            continue;
        }
        QString value;
        if (!valoreOpzione(args, i, a, value)) return std::nullopt;
        if (a == QLatin1String("--out")) {
            o.out = value;
        } else if (a == QLatin1String("--format")) {
            o.format = value.toLower();
            if (o.format != QLatin1String("png") && o.format != QLatin1String("pdf"))
                return std::nullopt;
        } else if (a == QLatin1String("--dpi")) {
            const auto n = intero(value);
            if (!n || *n < 10 || *n > 2400) return std::nullopt;
            o.dpi = *n;
        } else if (a == QLatin1String("--page")) {
            const auto n = intero(value);
            if (!n || *n < 1) return std::nullopt;
            o.page = *n;
        } else {
            return std::nullopt;
        }
    }
    if (o.file.isEmpty() || o.out.isEmpty()) return std::nullopt;
    // Without a format the name of the output tells it.
    if (o.format.isEmpty())
        o.format = o.out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                       ? QStringLiteral("pdf")
                       : QStringLiteral("png");
    return o;
}

// Page n of a PNG set: "-n" before the extension.
QString pathPagina(const QString& out, int n) {
    // "out/a.png" with page 3 gives "out/a-3.png", "a" gives "a-3.png" and "a.b.png" gives
    // "a.b-3.png". A bare name gets no "./" in front unless out already had one.
    const QFileInfo fi(out);
    const QString suffix = fi.suffix().isEmpty() ? QStringLiteral("png") : fi.suffix();
    const QString dir = fi.path() == QLatin1String(".") && !out.startsWith(QLatin1String("./"))
                            ? QString()
                            : fi.path() + QLatin1Char('/');
    return dir + fi.completeBaseName() + QLatin1Char('-') + QString::number(n) + QLatin1Char('.') +
           suffix;
}

// Where page n goes: the file named when one page is asked for, "-n" before the
// extension otherwise; inside the folder as NAME-n.png when the output is a folder.
QString destinazionePagina(const OpzioniRender& o, int n) {
    // With out "pages/" and file "x/tavola.vlm", page 2 goes to "pages/tavola-2.png"; an existing
    // folder named without "/" counts as a folder too. A single --page writes exactly the named
    // file.
    const bool cartella = o.out.endsWith(QLatin1Char('/')) || QFileInfo(o.out).isDir();
    if (cartella)
        return QDir(o.out).filePath(QFileInfo(o.file).completeBaseName() + QLatin1Char('-') +
                                    QString::number(n) + QStringLiteral(".png"));
    return o.page > 0 ? o.out : pathPagina(o.out, n);
}

// A PDF written through a temporary file beside the target, flushed and renamed
// over it in one step: a killed or failed render keeps the old file whole and
// leaves nothing behind. The printer writes the temporary file through its
// descriptor's name.
class UscitaPdf {
public:
    // QSaveFile writes to a temporary file and replaces the target only on commit. If it is
    // destroyed without a commit, it discards the temporary file.
    explicit UscitaPdf(const QString& target) : file(target) {}
    bool apri() {
        if (!file.open(QIODevice::WriteOnly)) return false;
        // The descriptor's /proc entry names the open temporary file. Where that entry does not
        // exist, apri fails and no output is written.
        const QString viaFd = QStringLiteral("/proc/self/fd/%1").arg(file.handle());
        nome = QFileInfo::exists(viaFd) ? viaFd : QString();
        return !nome.isEmpty();
    }
    QString percorsoScrittura() const { return nome; }
    // Flushes what the printer wrote to disk and puts it in the target's place.
    bool conferma() { return file.commit(); }

private:
    QSaveFile file;
    QString nome;
};

// Checks the file, then opens a job on either the PDF printer or the raster printer. It then
// writes one PDF for the chosen pages, or one PNG per page, printing each written path.
int render(const OpzioniRender& o) {
    if (!leggiPerComando(o.file)) return 1;

    const bool pdf = o.format == QLatin1String("pdf");
    const Lavoro lavoro = apriLavoro(
        pdf ? platform::Printer::pdfPrinterName() : platform::Printer::rasterPrinterName(), o.file);
    velmora::clsModStampa* job = lavoro.get();
    platform::Printer& p = job->printer();
    if (!pdf) p.setResolution(o.dpi);
    // Texts printed smaller than drawn, by the factor stored in the preview's settings.
    if (job->fc != 1)
        err(QStringLiteral("velmora: fattore di stampa del testo memorizzato: %1 (le altezze "
                           "dei testi sono moltiplicate per questo valore)")
                .arg(vb::CStr(job->fc)));

    const int n = job->PagineTotAnteprima();
    // With no --page, every page from 1 to n is rendered, so a model with no pages writes no PNG.
    if (o.page > n) {
        err(QStringLiteral("velmora: il file \"%1\" ha %2 pagine: la pagina %3 non esiste")
                .arg(o.file)
                .arg(n)
                .arg(o.page));
        return 1;
    }
    const int prima = o.page > 0 ? o.page : 1;
    const int ultima = o.page > 0 ? o.page : n;
    if (pdf) {
        UscitaPdf uscita(o.out);
        if (!uscita.apri()) {
            err(QStringLiteral("velmora: impossibile scrivere il file \"%1\"").arg(o.out));
            return 1;
        }
        // The printer writes into the temporary file through its /proc name, so the target stays
        // untouched until conferma.
        p.setOutputFile(uscita.percorsoScrittura());
        // If a page fails, uscita goes out of scope without a commit and the old target is kept.
        if (!stampaPagine(*job, prima, ultima)) return 1;
        if (!p.endDoc() || !uscita.conferma()) {
            err(QStringLiteral("velmora: impossibile scrivere il file \"%1\"").arg(o.out));
            return 1;
        }
        out(QFileInfo(o.out).absoluteFilePath());
        return 0;
    }
    // A folder named with its "/" is made when missing.
    if (o.out.endsWith(QLatin1Char('/')) && !QDir().mkpath(o.out)) {
        err(QStringLiteral("velmora: impossibile creare la cartella \"%1\"").arg(o.out));
        return 1;
    }
    // One page at a time, each its own document: drawn, written and freed before
    // the next, so memory does not grow with the pages.
    for (int i = prima; i <= ultima; ++i) {
        if (!p.beginDoc()) {
            err(QStringLiteral("velmora: %1").arg(p.lastError()));
            return 1;
        }
        job->StampaPagina(i);
        const QString path = destinazionePagina(o, i);
        // Each document holds one page, so its first raster page is the one just drawn.
        if (!p.endDoc() || p.rasterPages().isEmpty()) {
            err(QStringLiteral("velmora: %1").arg(p.lastError()));
            return 1;
        }
        // Written through QSaveFile, so a failed save leaves no half-written PNG in place.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !p.rasterPages().constFirst().save(&file, "PNG") ||
            !file.commit()) {
            err(QStringLiteral("velmora: impossibile scrivere il file \"%1\"").arg(path));
            return 1;
        }
        out(path);
    }
    return 0;
}

// `velmora print FILE [--printer NAME] [--page N] [--copies N]`: the pages of a
// saved model or document on an installed printer (the system's default
// without --printer), unattended.
int stampaSuStampante(const QStringList& args) {
    // Parsed like render, but any fault gives the usage text and exit 2. An empty --printer value
    // is refused the same way, and --copies must be between 1 and 9999.
    QString file, printerName;
    int page = 0, copies = 1;
    for (int i = 1; i < args.size(); ++i) {
        QString a = args[i];
        if (!a.startsWith(QLatin1String("--"))) {
            if (!file.isEmpty()) return usage();
            file = a;
            continue;
        }
        QString value;
        if (!valoreOpzione(args, i, a, value)) return usage();
        if (a == QLatin1String("--printer") && !value.isEmpty()) {
            printerName = value;
        } else if (a == QLatin1String("--page")) {
            const auto n = intero(value);
            if (!n || *n < 1) return usage();
            page = *n;
        } else if (a == QLatin1String("--copies")) {
            const auto n = intero(value);
            if (!n || *n < 1 || *n > 9999) return usage();
            copies = *n;
        } else {
            return usage();
        }
    }
    if (file.isEmpty()) return usage();

    // Only a printer of the system: the file printers are render's.
    const QStringList installed = platform::Printer::installedPrinterNames();
    if (printerName.isEmpty()) {
        printerName = platform::Printer::defaultPrinterName();
        if (!installed.contains(printerName)) {
            err(
                QStringLiteral("velmora: il sistema non ha una stampante predefinita: indicarne "
                               "una con --printer NOME"));
            return 1;
        }
    } else if (!installed.contains(printerName)) {
        err(QStringLiteral("velmora: la stampante \"%1\" non è installata nel sistema")
                .arg(printerName));
        return 1;
    }

    // The printer is checked before the file, so a missing printer is reported first.
    if (!leggiPerComando(file)) return 1;

    const Lavoro lavoro = apriLavoro(printerName, file);
    velmora::clsModStampa* job = lavoro.get();
    platform::Printer& p = job->printer();
    // If the job's printer reports a different device name from the one asked for, nothing is
    // printed.
    if (p.deviceName() != printerName) {
        err(QStringLiteral("velmora: impossibile usare la stampante \"%1\"").arg(printerName));
        return 1;
    }
    const int n = job->PagineTotAnteprima();
    if (page > n) {
        err(QStringLiteral("velmora: il file \"%1\" ha %2 pagine: la pagina %3 non esiste")
                .arg(file)
                .arg(n)
                .arg(page));
        return 1;
    }
    // Copies are set before the document begins.
    if (!p.setCopies(copies)) {
        err(QStringLiteral("velmora: la stampante \"%1\" non stampa %2 copie")
                .arg(printerName)
                .arg(copies));
        return 1;
    }
    const int prima = page > 0 ? page : 1;
    const int ultima = page > 0 ? page : n;
    if (!stampaPagine(*job, prima, ultima)) return 1;
    if (!p.endDoc()) {
        err(QStringLiteral("velmora: %1").arg(p.lastError()));
        return 1;
    }
    // Pages 2 to 4 count as 3.
    const int pagine = ultima - prima + 1;
    out((pagine == 1 ? QStringLiteral("1 pagina inviata alla stampante \"%2\"")
                     : QStringLiteral("%1 pagine inviate alla stampante \"%2\""))
            .arg(pagine)
            .arg(printerName));
    return 0;
}

// velmora edit: selections, then edits, on one page of a model, saved to --out.
int edit(const QStringList& args) {
    using namespace velmora;
    // The options are read into two lists, so all selections run before any edit, each list in
    // command-line order. A usage fault exits 2, and a read or write fault exits 1.
    const QString uso = QStringLiteral(
        "Uso: velmora edit FILE.VLM --out OUT.VLM [--page N] [--pick X,Y] "
        "[--window X1,Y1,X2,Y2] [--crossing X1,Y1,X2,Y2] [--stretch-window X1,Y1,X2,Y2] "
        "[--delete] [--move DX,DY] [--copy DX,DY] [--rotate CX,CY,DEG] "
        "[--mirror X1,Y1,X2,Y2] [--stretch DX,DY]");
    auto sbagliato = [&](const QString& perche) {
        err(QStringLiteral("velmora edit: ") + perche);
        err(uso);
        return 2;
    };
    struct Selezione {
        QString modo;
        // The numbers of one selection, as many as selez gives for its mode.
        QList<float> v;
    };
    QString file, outPath;
    int pagina = 1;
    QList<Selezione> selezioni;
    QList<modifiche::Modifica> edits;
    // Comma-separated numbers with "." as decimal point.
    auto numeri = [](const QString& t, int n) -> std::optional<QList<float>> {
        // Each option needs exactly its count: "10,20,90" is three numbers for --rotate, and "1,5"
        // is two, because the comma only separates.
        const QStringList parti = t.split(QLatin1Char(','));
        if (parti.size() != n) return std::nullopt;
        QList<float> v;
        for (const QString& p : parti) {
            bool ok = false;
            const double d = p.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(d) || std::abs(d) > 1e9) return std::nullopt;
            v << float(d);
        }
        return v;
    };
    static const QHash<QString, int> selez = {{QStringLiteral("--pick"), 2},
                                              {QStringLiteral("--window"), 4},
                                              {QStringLiteral("--crossing"), 4},
                                              {QStringLiteral("--stretch-window"), 4}};
    // Each edit option maps to its Tipo name and to how many numbers it takes.
    static const QHash<QString, std::pair<QString, int>> modi = {
        {QStringLiteral("--move"), {QStringLiteral("Sposta"), 2}},
        {QStringLiteral("--copy"), {QStringLiteral("Copia"), 2}},
        {QStringLiteral("--rotate"), {QStringLiteral("Ruota"), 3}},
        {QStringLiteral("--mirror"), {QStringLiteral("Specchio"), 4}},
        {QStringLiteral("--stretch"), {QStringLiteral("Stira"), 2}}};
    for (int i = 1; i < args.size(); ++i) {
        QString a = args[i];
        if (!a.startsWith(QLatin1String("--"))) {
            if (!file.isEmpty()) return sbagliato(QStringLiteral("un solo file di modello"));
            file = a;
            continue;
        }
        if (a == QLatin1String("--delete")) {
            // --delete takes no value and becomes a Cancella edit with empty points.
            edits.append({QStringLiteral("Cancella"), {}, {}});
            continue;
        }
        QString valore;
        if (!valoreOpzione(args, i, a, valore))
            return sbagliato(QStringLiteral("manca il valore di ") + a);
        if (a == QLatin1String("--out")) {
            outPath = valore;
        } else if (a == QLatin1String("--page")) {
            const auto n = intero(valore);
            if (!n || *n < 1) return sbagliato(QStringLiteral("pagina non valida: ") + valore);
            pagina = *n;
        } else if (selez.contains(a)) {
            const auto v = numeri(valore, selez[a]);
            if (!v)
                return sbagliato(QStringLiteral("valori non validi per ") + a + QLatin1Char(' ') +
                                 valore);
            selezioni.append({a, *v});
        } else if (modi.contains(a)) {
            const auto& [tipo, n] = modi[a];
            const auto v = numeri(valore, n);
            if (!v)
                return sbagliato(QStringLiteral("valori non validi per ") + a + QLatin1Char(' ') +
                                 valore);
            const QList<float>& x = *v;
            modifiche::Modifica m{tipo, {}, {}};
            // With three numbers, the first two are the centre in P1 and the angle goes in P2's x,
            // so "--rotate 5,5,90" gives P1 (5,5) and P2 (90,0). With four numbers both points are
            // given directly.
            if (n == 2)
                m.P2 = {x[0], x[1]};  // from 0,0 to DX,DY
            else if (n == 3)
                m = {tipo, {x[0], x[1]}, {x[2], 0}};
            else
                m = {tipo, {x[0], x[1]}, {x[2], x[3]}};
            edits.append(m);
        } else {
            return sbagliato(QStringLiteral("opzione sconosciuta ") + a);
        }
    }
    if (file.isEmpty()) return sbagliato(QStringLiteral("manca il file di modello"));
    if (outPath.isEmpty()) return sbagliato(QStringLiteral("manca --out"));
    // A refused edit saves nothing: found before anything is done.
    for (const modifiche::Modifica& m : edits) {
        QString perche;
        if (modifiche::rifiutata(m, &perche)) {
            err(QStringLiteral("velmora edit: ") + perche);
            return 2;
        }
    }

    // Read as the other commands read it: refused or not a model exits 1.
    modello::Intestazione h;
    {
        // The checked read prints its messages and warnings. The header is then assigned again
        // here, skipping refused values without a message, because scrivi needs it.
        const std::optional<modello::Lettura> l = leggiPerComando(file);
        if (!l) return 1;
        for (const auto& [k, v] : l->intestazione) {
            try {
                modello::assegna(h, k, v);
            } catch (const Errore&) {
            }
        }
    }
    const Lavoro lavoro = apriLavoro(platform::Printer::pdfPrinterName(), file);
    clsModStampa* job = lavoro.get();
    const int pagine = job->PagineTotAnteprima();
    // A model without commands has its one empty page, as the window shows it.
    ClsPagina vuota;
    // A model with no pages accepts only page 1, which is the local empty page.
    if (pagina > std::max(pagine, 1)) {
        err(QStringLiteral("velmora edit: il modello ha %1 pagine, la pagina %2 non esiste")
                .arg(pagine)
                .arg(pagina));
        return 2;
    }
    ClsPagina& pg = pagine == 0 ? vuota : *(*job->Pagine())[pagina - 1];
    // Prints one line on standard error for each object an operation left unchanged, naming the
    // operation, the object's position and command, and the reason.
    auto riporta = [](const QString& cosa, const QList<Scarto>& scarti) {
        for (const Scarto& s : scarti)
            err(QStringLiteral("velmora edit: %1: oggetto %2 (%3) lasciato com'era: %4")
                    .arg(cosa)
                    .arg(s.posizione)
                    .arg(s.NomeComando, s.descrizione));
    };

    int32_t selezionati = 0;
    for (const Selezione& s : selezioni) {
        const QList<float>& v = s.v;
        selezione::Esito e;
        if (s.modo == QLatin1String("--pick")) {
            // The designer's pick box at 100 %: 465 twips wide.
            constexpr float R = float(465.0 / 1440.0 * 25.4 / 2);
            e = selezione::selezOggetti(pg.Comandi(), v[0], v[1], R);
        } else if (s.modo == QLatin1String("--window")) {
            e = selezione::selezFin(pg.Comandi(), v[0], v[1], v[2], v[3]);
        } else if (s.modo == QLatin1String("--crossing")) {
            e = selezione::selezInters(pg.Comandi(), v[0], v[1], v[2], v[3]);
        } else {
            e = selezione::selezintersStira(pg.Comandi(), v[0], v[1], v[2], v[3]);
        }
        // Adds the objects that each selection newly selected.
        selezionati += e.nuovi;
        riporta(s.modo.mid(2), e.scarti);
    }
    // 1 prints "<1> Oggetto Selezionato"; 3 prints "<3> Oggetti Selezionati".
    out(QLatin1Char('<') + QString::number(selezionati) +
        (selezionati == 1 ? QStringLiteral("> Oggetto Selezionato")
                          : QStringLiteral("> Oggetti Selezionati")));

    for (const modifiche::Modifica& m : edits) {
        ClsPagina::Collezione dopo;
        // Each edit builds a new collection from the page's current commands and puts it in their
        // place, so the next edit sees the result of the one before.
        const modifiche::Esito e = modifiche::eseguiModifica(pg.Comandi(), m, dopo);
        pg.setComandi(std::make_shared<ClsPagina::Collezione>(std::move(dopo)));
        riporta(m.Tipo, e.scarti);
    }

    static const QList<PaginaPtr> nessuna;
    // A job without pages writes the header with an empty page list.
    const QByteArray scritto = modello::scrivi(h, job->Pagine() ? *job->Pagine() : nessuna);
    QSaveFile o(outPath);
    // A short write counts as a failure, and the old file stays as it was unless commit succeeds.
    if (!o.open(QIODevice::WriteOnly) || o.write(scritto) != scritto.size() || !o.commit()) {
        err(QStringLiteral("velmora: impossibile scrivere il file \"%1\"").arg(outPath));
        return 1;
    }
    return 0;
}

// DXF of every page, side by side.
int dxf(const QStringList& args) {
    // Takes exactly the model and the target, neither starting with "--"; anything else gives the
    // usage text.
    if (args.size() != 3 || args[1].startsWith(QLatin1String("--")) ||
        args[2].startsWith(QLatin1String("--")))
        return usage();
    const QString file = args[1], target = args[2];
    if (!leggiPerComando(file)) return 1;
    const Lavoro lavoro = apriLavoro(platform::Printer::pdfPrinterName(), file);
    velmora::clsModStampa* job = lavoro.get();
    QString motivo;
    if (!velmora::CreaDXF(*job, target, &motivo)) {
        err(QStringLiteral("Errore nella creazione del file:") + target + QStringLiteral("\n\n") +
            motivo);
        return 1;
    }
    // The page count in the message is read from the job after the export.
    out(QStringLiteral(
            "OK\n\nIl contenuto delle N= %1 pagine, è stato esportato nel file DXF:\n\n%2")
            .arg(job->PagineTotAnteprima())
            .arg(target));
    return 0;
}

// The window opens only on a file that is a model or a document: anything else is
// refused here, with a message, before any window shows.
std::optional<int> rifiutaPerFinestra(int argc, char** argv) {
    // Only the first non-option argument after the command is checked. It returns 1 as main's exit
    // code when the file is refused, and nothing when the window may open.
    QStringList files;
    for (int i = 2; i < argc; ++i)
        if (qstrncmp(argv[i], "--", 2) != 0) files << QFile::decodeName(argv[i]);
    if (files.isEmpty()) return std::nullopt;
    // The designer may be given the name of a model still to be made.
    if (qstrcmp(argv[1], "design") == 0 && !QFileInfo::exists(files.first())) return std::nullopt;
    if (!leggiPerComando(files.first())) return 1;
    return std::nullopt;
}

}  // namespace

// Every application the command line makes, the window's included, speaks Italian
// in Qt's own buttons and dialogs.
static void italiano() {
    platform::installItalianQtTranslations();
}
// Q_COREAPP_STARTUP_FUNCTION runs this from each QCoreApplication constructor, including the
// QGuiApplication below and the window's own application.
Q_COREAPP_STARTUP_FUNCTION(italiano)

int main(int argc, char** argv) {
    // The window needs a widget application and a screen of its own.
    if (argc > 1 && (qstrcmp(argv[1], "preview") == 0 || qstrcmp(argv[1], "design") == 0)) {
        // Handled before any application is built here, because the window makes its own widget
        // application.
        if (const auto rifiuto = rifiutaPerFinestra(argc, argv)) return *rifiuto;
        return velmora::anteprima::comandoFinestra(argc, argv);
    }
    // Printers and fonts need a GUI application; without a display it runs off screen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The off-screen platform is chosen only when none of the three variables is set, so a
    // QT_QPA_PLATFORM already given is kept.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return usage();
    const QString cmd = args[0];
    // register, unregister and printers accept no further argument; with one they fall through to
    // the usage text.
    if (cmd == QLatin1String("register") && args.size() == 1) return registration(true);
    if (cmd == QLatin1String("unregister") && args.size() == 1) return registration(false);
    if (cmd == QLatin1String("printers") && args.size() == 1) return printers();
    if (cmd == QLatin1String("print")) return stampaSuStampante(args);
    if (cmd == QLatin1String("render")) {
        const auto o = opzioniRender(args);
        if (!o) return usage();
        return render(*o);
    }
    if (cmd == QLatin1String("edit")) return edit(args);
    if (cmd == QLatin1String("dxf")) return dxf(args);
    if (cmd == QLatin1String("info")) {
        QString file;
        bool json = false;
        // --json may come anywhere, while a second file or any other option gives the usage text.
        for (int i = 1; i < args.size(); ++i) {
            if (args[i] == QLatin1String("--json"))
                json = true;
            else if (args[i].startsWith(QLatin1String("--")))
                return usage();
            else if (file.isEmpty())
                file = args[i];
            else
                return usage();
        }
        if (file.isEmpty()) return usage();
        return info(file, json);
    }
    return usage();
}
