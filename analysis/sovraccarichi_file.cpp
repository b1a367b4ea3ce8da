// The window's side of the analysis files: the dialogs, the questions and the
// records in the order the file lays them out.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

#include "AnalysisFile.h"
#include "ClimateRecords.h"
#include "Prompter.h"
#include "VbConv.h"
#include "sovraccarichi.h"

#ifndef TESSARO_VERSION_MAJOR
// Used only when the build defines no version; versioneProgramma then gives "1.0".
#define TESSARO_VERSION_MAJOR 1
#define TESSARO_VERSION_MINOR 0
#endif

namespace {

const QString kSenzaNome = QStringLiteral("Senza Nome");
// Pairs of a description and a pattern separated by '|'; each request selects index 1.
const QString kFiltro = QStringLiteral("Tessaro DM.2008 (*.TSR)|*.TSR|Tutti i file (*.*)|*.*");
const QString kDanneggiato =
    QStringLiteral("File danneggiato o file non contenente Tessaro Solaio.");
const QString kValoreNonValido = QStringLiteral("Valore della proprietà non valido");

// The partition entries' row-10 values, as the list writes them.
const char* const kTramezziValore[5] = {"40,00", "80,00", "120,00", "160,00", "200,00"};

// The largest file a reader needs: every optional record present, and some slack.
constexpr qint64 kMaxBytes = 80 * kTsrRecordSize;

// Puts a text read from a file into a field whole: a field's length limit
// holds the typing back, not what another program wrote.
void putText(QLineEdit* field, const QString& text) {
    // E.g. a limit of 10 and a read text of 14 characters raise the limit to 14.
    if (text.size() > field->maxLength()) field->setMaxLength(static_cast<int>(text.size()));
    field->setText(text);
}

}  // namespace

// leggifil compares the file's version with this text exactly, so a file written as "1.00" draws
// the version warning.
QString sovraccarichi::versioneProgramma() {
    return QString::number(TESSARO_VERSION_MAJOR) + QLatin1Char('.') +
           QString::number(TESSARO_VERSION_MINOR);
}

void sovraccarichi::mostraPercorso() {
    // The cursor goes to the end so a long path shows its last part, the file name.
    fileNameField->setText(PercorsoAnalisi);
    fileNameField->setCursorPosition(static_cast<int>(PercorsoAnalisi.size()));
}

// --- Dialogs -----------------------------------------------------------------------------

void sovraccarichi::aprisalv(const QString& Azione) {
    // An analysis still "Senza Nome" has no file yet, so "Salva" goes through Salva con Nome.
    // Unknown actions do nothing.
    if (Azione == QLatin1String("Salva")) {
        if (PercorsoAnalisi == kSenzaNome)
            salvaConNome();
        else
            salvafil();
        return;
    }
    if (Azione == QLatin1String("SalvaConNome")) {
        salvaConNome();
        return;
    }
    if (Azione != QLatin1String("Apri")) return;

    // Opening replaces the analysis: unsaved work is asked about first, as on closing.
    if (ModifDatiCarichi == 1) {
        const int answer =
            prompter.message(kDomandaChiusura, platform::vbYesNoCancel | platform::vbInformation,
                             QStringLiteral("Tessaro"));
        // The save can fail or be cancelled. ModifDatiCarichi is cleared only by a successful
        // write, so it tells whether to go on. "No" goes on and drops the changes, and any other
        // answer cancels.
        if (answer == platform::vbYes) {
            aprisalv(QStringLiteral("Salva"));
            if (ModifDatiCarichi == 1) return;  // not saved: the analysis stays
        } else if (answer != platform::vbNo) {
            return;
        }
    }

    platform::FileDialogRequest req;
    req.title = QStringLiteral("Apri Analisi");
    req.filter = kFiltro;
    req.filterIndex = 1;
    const std::optional<QString> path = prompter.openFile(req);
    // A cancelled dialog or an empty name changes nothing.
    if (!path || path->isEmpty()) return;
    apriAnalisi(*path);
}

void sovraccarichi::salvaConNome() {
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Salva con Nome");
    req.filter = kFiltro;
    req.filterIndex = 1;
    QString path;
    for (;;) {
        // The current path is offered as the name, except for an analysis still "Senza Nome".
        req.fileName = PercorsoAnalisi == kSenzaNome ? QString() : PercorsoAnalisi;
        const std::optional<QString> chosen = prompter.saveFile(req);
        if (!chosen || chosen->isEmpty()) return;
        path = *chosen;
        // Any file there is asked about, also one this user cannot read.
        if (!QFileInfo::exists(path)) break;
        prompter.beep();
        const int answer = prompter.message(
            QStringLiteral("File \"") + path + QStringLiteral("\"  Esiste - Sovrapporre?"),
            platform::vbYesNoCancel | platform::vbQuestion);
        // "Yes" overwrites, "No" reopens the dialog, and any other answer ends the command.
        if (answer == platform::vbYes) break;
        if (answer != platform::vbNo) return;
    }
    // The path becomes the analysis's only once the file holds it.
    if (scriviFile(path)) {
        PercorsoAnalisi = path;
        mostraPercorso();
    }
}

sovraccarichi::Apertura sovraccarichi::apriAnalisi(const QString& path) {
    // A trial open comes first, so an unreadable file leaves PercorsoAnalisi and the window
    // unchanged.
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        prompter.message(QStringLiteral("File: \"") + path +
                             QStringLiteral("\" inesistente o non leggibile dal programma\n") +
                             probe.errorString(),
                         platform::vbOKOnly);
        return Apertura::NonLeggibile;
    }
    probe.close();
    // The path is replaced before reading, so a damaged file leaves its partial content in the
    // window under this path.
    PercorsoAnalisi = path;
    const QString error = leggifil();
    if (!error.isEmpty()) {
        prompter.message(kDanneggiato + QLatin1Char('\n') + error, platform::vbOKOnly);
        return Apertura::Danneggiata;
    }
    return Apertura::Letta;
}

// --- Writing -----------------------------------------------------------------------------

bool sovraccarichi::salvafil() {
    return scriviFile(PercorsoAnalisi);
}

// The whole content is built in memory by TsrWriter, and only if every text is accepted is it
// handed to writeFileSafely. A refused text therefore leaves any existing file untouched.
bool sovraccarichi::scriviFile(const QString& path) {
    TsrWriter w;
    // Each text with the field it comes from, so a refusal can name and show it.
    QLineEdit* badField = nullptr;
    QString problem;
    // After the first refusal the later texts are skipped, so badField and problem describe that
    // first refusal, and w.badText() gives its name.
    auto text = [&](const QString& value, const QString& name, QLineEdit* field = nullptr) {
        if (!w.failed() && !w.text(value, name)) {
            badField = field;
            problem = tsrTextProblem(value);
        }
    };
    // Values are narrowed to 16 bits; the flags, the category 0 to 16 and the entry index -1 to 4
    // all fit.
    auto integer = [&](int value) { w.integer(static_cast<int16_t>(value)); };

    text(versioneProgramma(), QStringLiteral("Versione"));
    text(txtPP->text(), QStringLiteral("Descrizione del peso proprio"), txtPP);
    text(txtVPP->text(), QStringLiteral("Peso proprio"), txtVPP);
    // Each row holds its flag and its value. Row 10 adds the partition entry and rows 11 to 13 add
    // a description, only when ticked; leggifil reads exactly this conditional layout. Rows 11 to
    // 13 map to txtDescrPerm[1] to txtDescrPerm[3].
    for (int j = 1; j <= 13; ++j) {
        const bool on = chkPerm[j]->isChecked();
        integer(on ? 1 : 0);
        text(txtPerm[j]->text(), QStringLiteral("Valore della riga %1 dei permanenti").arg(j),
             txtPerm[j]);
        // currentIndex is -1 when no entry is chosen, which the reader accepts.
        if (j == 10 && on) integer(Combo1->currentIndex());
        if (j >= 11 && on)
            text(txtDescrPerm[j - 10]->text(),
                 QStringLiteral("Descrizione della riga %1 dei permanenti").arg(j),
                 txtDescrPerm[j - 10]);
    }
    // Each long-duration row always holds its flag, description and value, ticked or not.
    for (int j = 1; j <= 5; ++j) {
        integer(chkLD[j]->isChecked() ? 1 : 0);
        text(txtLD[j]->text(), QStringLiteral("Descrizione della riga %1 di lunga durata").arg(j),
             txtLD[j]);
        text(txtVLD[j]->text(), QStringLiteral("Valore della riga %1 di lunga durata").arg(j),
             txtVLD[j]);
    }
    // Category 0 means none. It still writes "0" for both loads so the layout stays fixed, e.g. 0,
    // "0", "0". Category 16 ("Altro") adds its description before the loads.
    const int cat = categoriaScelta();
    integer(cat);
    if (cat == 16)
        text(vb::Trim(Text14->text()), QStringLiteral("Descrizione della categoria Altro"), Text14);
    text(cat ? vb::Trim(Text2[cat]->text()) : QStringLiteral("0"),
         QStringLiteral("Carico ripartito della categoria"), cat ? Text2[cat] : nullptr);
    text(cat ? vb::Trim(Text3[cat]->text()) : QStringLiteral("0"),
         QStringLiteral("Carico concentrato della categoria"), cat ? Text3[cat] : nullptr);

    // The flags follow the ticks: a refresh refused by a bad value elsewhere may
    // have left the record behind them.
    integer(CheckNeve->isChecked() ? 1 : 0);
    text(Text6->text(), QStringLiteral("Formula del carico neve"), Text6);
    text(txtCarNeve->text(), QStringLiteral("Carico neve"), txtCarNeve);
    // The parameters come from the sets, not from fields, so a refusal here names the record but
    // selects no field.
    text(parNeve.hslm, QStringLiteral("Quota s.l.m."));
    text(parNeve.zona, QStringLiteral("Zona neve"));
    text(parNeve.mu, QStringLiteral("Coefficiente di forma"));
    text(parNeve.ce, QStringLiteral("Coefficiente di esposizione neve"));
    text(parNeve.ct, QStringLiteral("Coefficiente termico"));
    text(parNeve.nFalde, QStringLiteral("Numero di falde"));
    text(parNeve.parapettoText(), QStringLiteral("Parapetto"));
    integer(CheckVento->isChecked() ? 1 : 0);
    text(Text15->text(), QStringLiteral("Formula del carico vento"), Text15);
    text(txtCarVento->text(), QStringLiteral("Carico vento"), txtCarVento);
    text(parVento.zona, QStringLiteral("Zona vento"));
    text(parVento.classe, QStringLiteral("Classe di rugosità"));
    text(parVento.distanza, QStringLiteral("Distanza dal mare"));
    text(parVento.altezza, QStringLiteral("Altezza dell'edificio"));
    text(parVento.categoria, QStringLiteral("Categoria di esposizione"));
    text(parVento.ce, QStringLiteral("Coefficiente di esposizione vento"));
    text(parVento.ct, QStringLiteral("Coefficiente di topografia"));
    text(parVento.cd, QStringLiteral("Coefficiente dinamico"));
    text(parVento.cp, QStringLiteral("Coefficiente di forma del vento"));
    text(parVento.vb, QStringLiteral("Velocità di riferimento"));
    // Edition and place of the climatic loads, after the last record (none for an
    // analysis under 2008 without a place).
    if (!w.failed())
        writeClimateRecords(
            w, {parNeve.norma, parNeve.luogo, parVento.norma, parVento.luogo, parVento.tr});

    // tsrTextProblem may give no reason, and then the generic wording is used. Only a text that
    // came from a field gets that field selected.
    if (w.failed()) {
        // Nothing is cut or replaced behind the user's back: the save is refused.
        prompter.beep();
        prompter.message(
            QStringLiteral("L'analisi non è stata salvata: il testo del campo \"") + w.badText() +
                QStringLiteral("\" ") +
                (problem.isEmpty() ? QStringLiteral("non può essere registrato nel file")
                                   : problem) +
                QLatin1Char('.'),
            platform::vbOKOnly | platform::vbExclamation);
        if (badField) SelezionaTesto(badField);
        return false;
    }
    // An empty result means the file was written.
    const QString error = writeFileSafely(path, w.data());
    if (!error.isEmpty()) {
        prompter.message(QStringLiteral("L'analisi non è stata salvata nel file \"") + path +
                             QStringLiteral("\".\n") + error,
                         platform::vbOKOnly | platform::vbExclamation);
        return false;
    }
    mostraPercorso();
    // Clearing the flag only here is what lets aprisalv's "Yes" branch tell a completed save from
    // a failed one.
    ModifDatiCarichi = 0;
    return true;
}

// --- Reading -----------------------------------------------------------------------------

QString sovraccarichi::leggifil() {
    QFile file(PercorsoAnalisi);
    // The open error goes back as the read error, and the window is left untouched.
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    TsrReader r(file.read(kMaxBytes));
    file.close();

    // The rows' own refreshes would each validate a half-read analysis; the
    // whole file is refreshed once at its end.
    lettura = true;
    QString s;
    int16_t n = 0;
    QString error;
    auto fail = [&](const QString& why) {
        error = why;
        return false;
    };
    auto body = [&]() -> bool {
        QString versione;
        // A reader failure leaves error empty, and r.error() is returned instead.
        if (!r.text(versione)) return false;
        // Every file this program writes starts with its version: zeros are no analysis.
        if (versione.trimmed().isEmpty())
            return fail(QStringLiteral("Il file non contiene il testo della versione"));
        // A different version is only a warning, and the reading goes on.
        if (versione != versioneProgramma()) {
            prompter.beep();
            prompter.message(
                QStringLiteral("Attenzione! Il File di Analisi indicato è stato creato con la "
                               "Versione ") +
                    versione +
                    QStringLiteral(" del programma.\nSi consiglia di controllare attentamente i "
                                   "dati Letti dal File."),
                platform::vbOKOnly);
        }
        if (!r.text(s)) return false;
        putText(txtPP, s);
        if (!r.text(s)) return false;
        putText(txtVPP, s);

        for (int j = 1; j <= 13; ++j) {
            if (!r.integer(n)) return false;
            // The value text is always read, because the writer always writes it, but it is
            // applied only to a ticked row; an unticked row keeps its field.
            if (n < 0 || n > 2) return fail(kValoreNonValido);  // 2: greyed, not ticked
            if (!r.text(s)) return false;
            chkPerm[j]->setChecked(n == 1);
            if (n == 1) putText(txtPerm[j], s);
            if (j == 10 && n == 1) {
                int16_t entry = 0;
                if (!r.integer(entry)) return false;
                // -1 means no entry. E.g. entry 2 sets row 10 to "120,00" whatever value was read.
                if (entry < -1 || entry > 4) return fail(kValoreNonValido);
                Combo1->setCurrentIndex(entry);
                // The entry's value wins over the one read, even when the entry
                // was already chosen.
                if (entry >= 0) txtPerm[10]->setText(QString::fromUtf8(kTramezziValore[entry]));
            }
            if (j >= 11 && n == 1) {
                if (!r.text(s)) return false;
                putText(txtDescrPerm[j - 10], s);
            }
        }

        for (int j = 1; j <= 5; ++j) {
            if (!r.integer(n)) return false;
            // The description and the value are always read, as written, and applied only when the
            // row is ticked.
            if (n < 0 || n > 2) return fail(kValoreNonValido);  // 2: greyed, not ticked
            chkLD[j]->setChecked(n == 1);
            QString descr;
            if (!r.text(descr) || !r.text(s)) return false;
            if (n == 1) {
                putText(txtLD[j], descr);
                putText(txtVLD[j], s);
            }
        }

        int16_t cat = 0;
        if (!r.integer(cat)) return false;
        // Treated as no category, so no description is read and the two load texts that follow are
        // read but discarded.
        if (cat < 0 || cat > 16) cat = 0;  // no category of the table
        if (cat >= 1) {
            // Ticking an already ticked button brings no toggle, so sceltaCategoria is called
            // directly to get the same effect.
            if (Option1[cat]->isChecked())
                sceltaCategoria(cat);
            else
                Option1[cat]->setChecked(true);
        } else if (const int chosen = categoriaScelta()) {
            // An analysis without a category leaves none chosen.
            annullaCategoria(chosen);
        }
        if (cat == 16) {
            if (!r.text(s)) return false;
            putText(Text14, s);
        }
        QString ripartito, concentrato;
        if (!r.text(ripartito) || !r.text(concentrato)) return false;
        if (cat >= 1) {
            putText(Text2[cat], ripartito);
            putText(Text3[cat], concentrato);
        }

        if (!r.integer(n)) return false;
        // The record takes the flag as read, while the box is ticked only for 1.
        dati.NeveAttiva = n;
        CheckNeve->setChecked(n == 1);
        // Nine texts in the writer's order: formula, load, altitude, zone, shape, exposure,
        // thermal coefficient, pitches, parapet.
        QString neve[9];
        for (QString& t : neve)
            if (!r.text(t)) return false;
        putText(Text6, neve[0]);
        Text6->home(false);
        putText(txtCarNeve, neve[1]);
        parNeve.hslm = neve[2];
        parNeve.zona = neve[3];
        parNeve.mu = neve[4];
        parNeve.ce = neve[5];
        parNeve.ct = neve[6];
        parNeve.nFalde = neve[7];
        parNeve.setParapettoText(neve[8]);
        // The altitude is shared: the wind load of the file stands at it too.
        if (vb::IsNumeric(parNeve.hslm)) {
            const double q = vb::CDbl(parNeve.hslm);
            // The altitude is taken only when it is numeric and within ±1e6; e.g. "abc" or "1e9"
            // leaves the previous altitude in the record.
            if (q >= -1e6 && q <= 1e6) dati.QuotaSlm = static_cast<float>(q);
        }

        if (!r.integer(n)) return false;
        dati.VentoAttivo = n;
        CheckVento->setChecked(n == 1);
        // Twelve texts in the writer's order, from the formula to the reference speed.
        QString vento[12];
        for (QString& t : vento)
            if (!r.text(t)) return false;
        putText(Text15, vento[0]);
        Text15->home(false);
        putText(txtCarVento, vento[1]);
        parVento.zona = vento[2];
        parVento.classe = vento[3];
        parVento.distanza = vento[4];
        parVento.altezza = vento[5];
        parVento.categoria = vento[6];
        parVento.ce = vento[7];
        parVento.ct = vento[8];
        parVento.cd = vento[9];
        parVento.cp = vento[10];
        parVento.vb = vento[11];
        ClimateRecords clima;
        QString erroreClima;
        const bool climaLetto = readClimateRecords(r, clima, erroreClima);
        // The editions and places are assigned whatever readClimateRecords returned; its failure
        // is reported through erroreClima.
        parNeve.norma = clima.normaNeve;
        parNeve.luogo = clima.luogoNeve;
        parVento.norma = clima.normaVento;
        parVento.luogo = clima.luogoVento;
        parVento.tr = clima.trVento;
        // Returns true when the records were read; otherwise it stores their error and returns
        // false.
        return climaLetto || fail(erroreClima);
    };
    const bool complete = body();
    lettura = false;
    // An incomplete read gets no refresh and keeps the modified flag as it was.
    if (!complete) {
        // What was read stays in the window, under the new path.
        mostraPercorso();
        return error.isEmpty() ? r.error() : error;
    }
    mostraPercorso();
    // The single refresh of the whole file, then the flag is cleared so the analysis just read
    // counts as saved.
    ScriviAnalisi();
    ModifDatiCarichi = 0;
    return QString();
}
