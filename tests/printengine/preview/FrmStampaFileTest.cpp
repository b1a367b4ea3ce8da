// The model file life cycle of the window: new, open, save, save as, close, the
// question about unsaved changes and every failure of a save.

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "FinestraDiProva.h"
#include "ImpostazioniAnteprima.h"
#include "ModelloStampa.h"
#include "QtPrompter.h"
#include "frmStampa.h"

using platform::ScriptedPrompter;
using prova::Preview;
using velmora::frmStampa;

namespace {

// All model jobs here use the raster printer, so no real printer is needed.
const QString raster = platform::Printer::rasterPrinterName();

// A model job of two recorded pages (one line each), shown in the window.
struct Modello : Preview {
    // As a member, the folder is created after the Preview base and removed before the base
    // releases the window and the job.
    QTemporaryDir dir;
    explicit Modello(QString tipo = QStringLiteral("Modello Fattura"))
        : Preview(2, raster, std::move(tipo)) {
        // "Senza Nome" means the model has no file yet, so Salva must ask for one.
        job->NomeDocumento = QStringLiteral("Senza Nome");
        // This folder is the one the file dialogs are expected to start in.
        job->setNomedir(dir.path());
        // open runs in the body, after the folder exists.
        open();
    }
    frmStampa& w() { return *Preview::w; }
    QString percorso(const QString& nome) const { return dir.filePath(nome); }
    int pagine() const { return job->PagineTotAnteprima(); }
};

// An unreadable file gives an empty array, so a content check fails instead of throwing.
QByteArray leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT here returns only from this helper; the calling test goes on.
void scrivi(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// How many commands of a name a model file holds.
int comandi(const QString& path, const QString& nome) {
    // Counts through the model parser, so the check does not depend on how the file is laid out.
    int n = 0;
    for (const velmora::modello::Voce& v : velmora::modello::leggiVoci(leggi(path)).voci)
        if (v.nome == nome) ++n;
    return n;
}

// The exact text of the unsaved-model question, with the file name in quotes.
QString domandaModello(const QString& nome) {
    return "Attenzione!\nLe modifiche apportate al Modello: \"" + nome +
           "\"\nnon sono state salvate.\n\nSalvare le Modifiche al Modello Corrente?";
}

// Files written while this lives may grow only to `byte`: a full disk, even for root.
class DiscoPieno {
public:
    // Lowers only the soft file-size limit, which binds root too. SIGXFSZ is ignored, so a write
    // past the limit fails with an error instead of killing the test process.
    explicit DiscoPieno(rlim_t byte) {
        prima = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &limite);
        rlimit l = limite;
        l.rlim_cur = byte;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    // The old limit and the old signal handler are put back when the scope ends, so later tests
    // write normally.
    ~DiscoPieno() {
        setrlimit(RLIMIT_FSIZE, &limite);
        std::signal(SIGXFSZ, prima);
    }

private:
    rlimit limite{};
    void (*prima)(int) = nullptr;
};

}  // namespace

TEST(FrmStampaFiles, SaveCloseOpenAndSaveAgain) {
    Modello m;
    frmStampa& w = m.w();
    const velmora::Ui::AzionifrmStampa& a = m.azioni();
    // A new model's title names the file "Senza Nome".
    EXPECT_EQ(w.windowTitle(), "[Tessaro] - Modello di Stampa (Fattura) - File: \"Senza Nome\"");

    // "Salva" of a model that has no file yet asks for one; a name typed
    // without extension takes the model's.
    m.prompter.answerSaveFile(m.percorso("fattura"));
    a.Salva->trigger();
    const ScriptedPrompter::Shown salva = m.prompter.shown().last();
    EXPECT_EQ(salva.kind, ScriptedPrompter::SaveFile);
    EXPECT_EQ(salva.file.title, "Salva con Nome Modelli di Stampa.");
    EXPECT_EQ(salva.file.filter,
              "Modello di Stampa Documento (*.VLM)|*.VLM|Tutti i file (*.*)|*.*");
    EXPECT_EQ(salva.file.filterIndex, 1);
    EXPECT_EQ(salva.file.initDir, m.dir.path());
    EXPECT_EQ(salva.file.fileName, "");
    const QString file = m.percorso("fattura.VLM");
    EXPECT_EQ(comandi(file, "Linea"), 2);
    EXPECT_EQ(m.job->NomeDocumento, file);
    EXPECT_EQ(m.job->ModifDoc, 0);
    EXPECT_EQ(w.windowTitle(), "[Tessaro] - Modello di Stampa (Fattura) - File: \"" + file + "\"");

    // "Chiudi" of a saved model asks nothing and leaves no page.
    a.Chiudi->trigger();
    EXPECT_EQ(m.pagine(), 0);
    EXPECT_EQ(m.page(), 0);
    EXPECT_EQ(m.job->NomeDocumento, "");
    EXPECT_EQ(w.windowTitle(), "[Tessaro] - Gestore Modelli di Stampa Documenti [Vortanel]");
    EXPECT_FALSE(w.paginaWidget()->isVisible());
    EXPECT_TRUE(w.controlli().TxtPag->text().isEmpty());
    // With no model open, only the commands that do not need one stay enabled.
    for (QAction* x : {a.Salva, a.SalvaConNome, a.Chiudi, a.Stampa, a.delPage})
        EXPECT_FALSE(x->isEnabled()) << x->text().toStdString();
    for (QAction* x : {a.Nuovo, a.Apri, a.ShowPrinter, a.Esci})
        EXPECT_TRUE(x->isEnabled()) << x->text().toStdString();

    m.prompter.answerOpenFile(file);
    a.Apri->trigger();
    const ScriptedPrompter::Shown apri = m.prompter.shown().last();
    EXPECT_EQ(apri.kind, ScriptedPrompter::OpenFile);
    EXPECT_EQ(apri.file.title, "Apri Modelli di Stampa.");
    EXPECT_EQ(apri.file.filter, salva.file.filter);
    EXPECT_EQ(apri.file.initDir, m.dir.path());
    EXPECT_EQ(m.pagine(), 2);
    // Opening shows page 1 of the pages read from the file.
    EXPECT_EQ(m.page(), 1);
    EXPECT_EQ(m.job->NomeDocumento, file);
    EXPECT_EQ(m.job->ModifDoc, 0);
    EXPECT_EQ(w.controlli().TxtPag->text(), "1 / 2");
    EXPECT_TRUE(w.paginaWidget()->isVisible());
    EXPECT_TRUE(a.Salva->isEnabled());

    // Adding a page is a change; "Salva" writes it in place without a dialog.
    a.AggiungiPagina->trigger();
    EXPECT_EQ(m.job->ModifDoc, 1);
    // The number of shown prompts is kept so that the check below proves no dialog appeared during
    // the save.
    const int shown = m.prompter.shown().size();
    a.Salva->trigger();
    EXPECT_EQ(m.prompter.shown().size(), shown);
    EXPECT_EQ(m.job->ModifDoc, 0);
    a.Chiudi->trigger();
    m.prompter.answerOpenFile(file);
    a.Apri->trigger();
    // The page added before the in-place save was written: the reopened file has three pages.
    EXPECT_EQ(m.pagine(), 3);
    EXPECT_TRUE(m.prompter.allAnswered());
}

// Every command that would discard changes asks first; each answer, and a
// save that fails, end as the user expects.
TEST(FrmStampaFiles, UnsavedChangesQuestion) {
    // Every command that drops the model, crossed with every answer to the question; for Yes, both
    // a save that works and one that fails.
    enum Comando { Nuovo, Apri, Chiudi, Esci };
    enum Salvataggio { Nessuno, Riesce, Fallisce };
    struct Caso {
        Comando comando;
        int risposta;
        Salvataggio salva;
        // True when the command should go on after the question.
        bool prosegue;
    } casi[] = {
        {Nuovo, platform::vbCancel, Nessuno, false},  {Nuovo, platform::vbNo, Nessuno, true},
        {Nuovo, platform::vbYes, Riesce, true},       {Nuovo, platform::vbYes, Fallisce, false},
        {Apri, platform::vbCancel, Nessuno, false},   {Apri, platform::vbNo, Nessuno, true},
        {Apri, platform::vbYes, Riesce, true},        {Apri, platform::vbYes, Fallisce, false},
        {Chiudi, platform::vbCancel, Nessuno, false}, {Chiudi, platform::vbNo, Nessuno, true},
        {Chiudi, platform::vbYes, Riesce, true},      {Chiudi, platform::vbYes, Fallisce, false},
        {Esci, platform::vbCancel, Nessuno, false},   {Esci, platform::vbNo, Nessuno, true},
        {Esci, platform::vbYes, Riesce, true},        {Esci, platform::vbYes, Fallisce, false},
    };
    // Indexed by Comando, so the order must match the enum.
    const char* nomi[] = {"Nuovo", "Apri", "Chiudi", "Esci"};
    for (const Caso& c : casi) {
        // Each case is named in failure output by command, answer and save kind.
        SCOPED_TRACE(std::string(nomi[c.comando]) + " " + std::to_string(c.risposta) + " " +
                     std::to_string(c.salva));
        Modello m;
        frmStampa& w = m.w();
        const velmora::Ui::AzionifrmStampa& a = m.azioni();
        // A folder that does not exist makes the Yes save fail with a path error.
        const QString nome = c.salva == Fallisce ? QStringLiteral("/nonexistent-folder/vecchio.VLM")
                                                 : m.percorso("vecchio.VLM");
        m.job->NomeDocumento = nome;
        a.AggiungiPagina->trigger();  // a change: three pages
        ASSERT_EQ(m.job->ModifDoc, 1);
        const QString altro = m.percorso("altro.VLM");
        // A one-command model for Apri to load when the case goes on.
        scrivi(altro,
               "OGGETTO  : \r\nTesto\r\nSPECIFICA: \r\n|x1=10|y1=10|Testo=altro|Altezza=5|\r\n");

        // The answers are queued in the order the window asks: the question, then the error box on
        // a failed save, then the open dialog.
        m.prompter.answerMessage(c.risposta);
        if (c.salva == Fallisce) m.prompter.answerMessage(platform::vbOK);
        // The open dialog appears only if nothing stopped the command.
        if (c.prosegue && c.comando == Apri) m.prompter.answerOpenFile(altro);
        switch (c.comando) {
            case Nuovo:
                a.Nuovo->trigger();
                break;
            case Apri:
                a.Apri->trigger();
                break;
            case Chiudi:
                a.Chiudi->trigger();
                break;
            case Esci:
                w.close();
                break;
        }
        EXPECT_TRUE(m.prompter.allAnswered());
        ASSERT_GE(m.prompter.shown().size(), 1);
        const ScriptedPrompter::Shown& domanda = m.prompter.shown()[0];
        EXPECT_EQ(domanda.text, domandaModello(nome));
        EXPECT_EQ(domanda.title,
                  c.comando == Esci ? QString("Esci") : QString(nomi[c.comando]) + " Modello");
        // The low three style bits are the button set.
        EXPECT_EQ(domanda.style & 7, platform::vbYesNoCancel);

        if (c.salva == Riesce) {
            // The added page holds no line, so the saved file still has the two recorded lines.
            EXPECT_EQ(comandi(nome, "Linea"), 2);
        }
        if (c.salva == Fallisce) {
            // A failed save beeps once and shows two boxes, the question and then the error naming
            // the file.
            EXPECT_EQ(m.prompter.beeps(), 1);
            ASSERT_EQ(m.prompter.messages().size(), 2);
            EXPECT_TRUE(m.prompter.messages()[1].contains(nome));
            EXPECT_TRUE(m.prompter.messages()[1].contains("Impossibile trovare il percorso"));
        }
        // Cancel or a failed save must leave the pages, the name and the change flag as they were.
        if (!c.prosegue) {
            EXPECT_EQ(m.pagine(), 3);
            EXPECT_EQ(m.job->NomeDocumento, nome);
            EXPECT_EQ(m.job->ModifDoc, 1);
            EXPECT_TRUE(w.isVisible());
            continue;
        }
        // Leaving without saving keeps the changes marked as unsaved.
        EXPECT_EQ(m.job->ModifDoc, c.comando == Esci && c.risposta == platform::vbNo ? 1 : 0);
        switch (c.comando) {
            case Nuovo:
                EXPECT_EQ(m.pagine(), 1);
                EXPECT_EQ(m.page(), 1);
                EXPECT_EQ(m.job->NomeDocumento, "Senza Nome");
                break;
            case Apri:
                EXPECT_EQ(m.pagine(), 1);
                EXPECT_EQ(m.job->NomeDocumento, altro);
                break;
            case Chiudi:
                EXPECT_EQ(m.pagine(), 0);
                EXPECT_EQ(m.job->NomeDocumento, "");
                break;
            case Esci:
                EXPECT_FALSE(w.isVisible());
                break;
        }
    }
}

// A previewed document asks in its own words and saves as a print document.
TEST(FrmStampaFiles, DocumentChangedByItsPagesAsksOnClosing) {
    QTemporaryDir dir;
    // The default "Analisi" type makes this a print document, not a model.
    Preview p(2);
    p.job->NomeDocumento = QStringLiteral("Senza Nome");
    p.job->setNomedir(dir.path());
    frmStampa& w = p.open();
    EXPECT_FALSE(p.azioni().Nuovo->isVisible());
    // Deleting a page asks first; Yes makes the document changed.
    p.prompter.answerMessage(platform::vbYes);
    p.azioni().delPage->trigger();
    EXPECT_EQ(p.job->ModifDoc, 1);

    p.prompter.answerMessage(platform::vbCancel);
    w.close();
    EXPECT_TRUE(w.isVisible());
    // Documents get their own wording, without "Modello" and with a shorter last line.
    EXPECT_EQ(p.prompter.shown().last().text,
              "Attenzione!\nLe modifiche apportate al Documento: \"Senza Nome\"\nnon sono state "
              "salvate.\n\nSalvare le Modifiche?");
    EXPECT_EQ(p.prompter.shown().last().title, "Esci");

    // Yes with no file yet: the dialog for print documents, then the window closes.
    p.prompter.answerMessage(platform::vbYes).answerSaveFile(dir.filePath("analisi"));
    w.close();
    EXPECT_FALSE(w.isVisible());
    const ScriptedPrompter::Shown& dlg = p.prompter.shown().last();
    EXPECT_EQ(dlg.file.title, "Salva con Nome Documento di Stampa.");
    EXPECT_EQ(dlg.file.filter, "Documento di Stampa (*.DSS)|*.DSS|Tutti i file (*.*)|*.*");
    // One of the two pages was deleted, so one line is saved.
    EXPECT_EQ(comandi(dir.filePath("analisi.DSS"), "Linea"), 1);
    EXPECT_EQ(p.job->ModifDoc, 0);
    EXPECT_TRUE(p.prompter.allAnswered());
}

TEST(FrmStampaFiles, SaveAsNeverEmptiesAnExistingFile) {
    Modello m;
    const velmora::Ui::AzionifrmStampa& a = m.azioni();
    a.AggiungiPagina->trigger();
    const QString vecchio = m.percorso("vecchio.VLM");
    // Hand-written model content; the checks below need these exact bytes to stay in the file.
    const QByteArray prima = "[PaperSize]:9\r\nOGGETTO  : \r\nLinea\r\nSPECIFICA: \r\n|x1=1|\r\n";
    scrivi(vecchio, prima);

    // The user is asked before a file is replaced; No goes back to the dialog.
    m.prompter.answerSaveFile(vecchio).answerMessage(platform::vbNo).answerSaveFile(std::nullopt);
    a.SalvaConNome->trigger();
    const QList<ScriptedPrompter::Shown>& s = m.prompter.shown();
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[1].text, "File \"" + vecchio + "\" già esistente.\nSostituire il file esistente?");
    EXPECT_EQ(s[1].style & 7, platform::vbYesNo);
    // The second dialog starts from the name just refused.
    EXPECT_EQ(s[2].file.fileName, vecchio);
    EXPECT_EQ(leggi(vecchio), prima);
    EXPECT_EQ(m.job->NomeDocumento, "Senza Nome");

    // The disk fills up while the model is written: the old file stays whole.
    m.prompter.clear();
    m.prompter.answerSaveFile(vecchio).answerMessage(platform::vbYes).answerMessage(platform::vbOK);
    {
        // The limit is the old size plus 10 bytes, too small for the two-line model.
        DiscoPieno pieno(prima.size() + 10);
        a.SalvaConNome->trigger();
    }
    EXPECT_EQ(leggi(vecchio), prima);
    EXPECT_EQ(m.prompter.beeps(), 1);
    ASSERT_EQ(m.prompter.messages().size(), 2);
    EXPECT_TRUE(m.prompter.messages()[1].contains(vecchio));
    EXPECT_EQ(m.prompter.shown().last().title, "Salva con Nome Modello di Stampa");
    EXPECT_EQ(m.job->NomeDocumento, "Senza Nome");
    // A failed save keeps the unsaved name and the change flag.
    EXPECT_EQ(m.job->ModifDoc, 1);
    EXPECT_EQ(m.w().windowTitle(),
              "[Tessaro] - Modello di Stampa (Fattura) - File: \"Senza Nome\"");

    // A folder that is not there is refused before anything is written.
    m.prompter.clear();
    // The message shows the name with ".VLM" added, so the extension is added before the folder is
    // checked.
    m.prompter.answerSaveFile(QString("/nonexistent-folder/nuovo")).answerMessage(platform::vbOK);
    a.SalvaConNome->trigger();
    EXPECT_EQ(m.prompter.beeps(), 1);
    EXPECT_EQ(m.prompter.messages(), QStringList("File: \"/nonexistent-folder/nuovo.VLM\"\n\n"
                                                 "Impossibile trovare il percorso"));
    EXPECT_EQ(m.prompter.shown().last().title, "Salva con Nome Modello di Stampa");
    EXPECT_EQ(m.job->NomeDocumento, "Senza Nome");

    // Yes replaces the file with the model.
    m.prompter.clear();
    // After Yes, the file holds the model's two lines and becomes the model's file.
    m.prompter.answerSaveFile(vecchio).answerMessage(platform::vbYes);
    a.SalvaConNome->trigger();
    EXPECT_EQ(comandi(vecchio, "Linea"), 2);
    EXPECT_EQ(m.job->NomeDocumento, vecchio);
    EXPECT_EQ(m.job->ModifDoc, 0);
    EXPECT_TRUE(m.prompter.allAnswered());
}

TEST(FrmStampaFiles, OpeningWhatCannotBeReadAndAModelWithoutCommands) {
    Modello m;
    const velmora::Ui::AzionifrmStampa& a = m.azioni();
    const QString manca = m.percorso("manca.VLM");
    // A missing file beeps, shows one box, and leaves the current model as it was.
    m.prompter.answerOpenFile(manca).answerMessage(platform::vbOK);
    a.Apri->trigger();
    EXPECT_EQ(m.prompter.beeps(), 1);
    EXPECT_EQ(m.prompter.messages(),
              QStringList("File: \"" + manca + "\" inesistente o non leggibile dal programma"));
    EXPECT_EQ(m.pagine(), 2);
    EXPECT_EQ(m.job->NomeDocumento, "Senza Nome");

    // Cancel opens nothing.
    m.prompter.answerOpenFile(std::nullopt);
    a.Apri->trigger();
    EXPECT_EQ(m.pagine(), 2);

    // A header and no command: one empty page to draw on. The lower-case
    // extension is found from the typed name and passes the filter.
    const QString vuoto = m.percorso("vuoto.vlm");
    // Header lines only: no command at all.
    scrivi(vuoto, "[PaperSize]:9\r\n[Orientamento]:1\r\n");
    m.prompter.answerOpenFile(m.percorso("vuoto"));
    a.Apri->trigger();
    EXPECT_EQ(m.job->NomeDocumento, vuoto);
    EXPECT_EQ(m.pagine(), 1);
    EXPECT_EQ(m.page(), 1);
    EXPECT_EQ(m.w().controlli().TxtPag->text(), "1 / 1");
    EXPECT_TRUE(m.w().paginaWidget()->isVisible());
    EXPECT_TRUE(a.Salva->isEnabled());
    // The dialog the user sees shows the lower-case file.
    const QString filtro =
        platform::QtPrompter::qtFilters(m.prompter.shown().last().file.filter).value(0);
    bool passa = false;
    for (const QString& f : filtro.section('(', 1).chopped(1).split(' '))
        passa |= QRegularExpression(QRegularExpression::wildcardToRegularExpression(f))
                     .match("vuoto.vlm")
                     .hasMatch();
    EXPECT_TRUE(passa) << filtro.toStdString();
    EXPECT_TRUE(m.prompter.allAnswered());
}

TEST(FrmStampaFiles, NewModelRereadsTheStoredDefaultsButNotThePlacement) {
    Modello m;
    const QString app = velmora::titoloLibreria();
    m.settings.save(app, "Linee", "Spessore_Linea", "0,5");
    m.settings.save(app, "Testo", "Carattere", "Courier New");
    m.settings.save(app, "Testo", "Grassetto", "True");
    m.settings.save(app, "Superfici", "Tipo_Campitura", "3");
    // An empty stored value must leave the default colour in place.
    m.settings.save(app, "Superfici", "Colore_Contorno", "");  // empty: the default stays
    // A stored position that must not move the window.
    m.settings.save(app, "frmStampa", "Left", "3000");
    // What the last model's header had set.
    m.job->stato().attributi.spes_Linea = 2;
    m.job->stato().attributi.DimensTesto_gen = 20;
    m.job->stato().attributi.col_contorno_Sup = 255;
    const QRect posto = m.w().geometry();

    m.azioni().Nuovo->trigger();
    // Defaults plus the four stored values, so the size of 20 and the colour of 255 must go back
    // to their defaults.
    velmora::AttributiPredefiniti atteso;
    atteso.spes_Linea = 0.5f;
    atteso.CarattereTesto_gen = "Courier New";
    atteso.BoldTesto_gen = true;
    atteso.tipo_camp_Sup = 3;
    EXPECT_EQ(m.job->stato().attributi, atteso);
    // The geometry is unchanged, so the stored position was not read again.
    EXPECT_EQ(m.w().geometry(), posto);
    EXPECT_EQ(m.pagine(), 1);
    EXPECT_EQ(m.page(), 1);
    EXPECT_EQ(m.job->NomeDocumento, "Senza Nome");
    EXPECT_EQ(m.job->ModifDoc, 0);
    EXPECT_EQ(m.w().controlli().TxtPag->text(), "1 / 1");
}

TEST(FrmStampaFiles, StoredDefaultsRoundTrip) {
    velmora::AttributiPredefiniti a;
    a.tipo_Linea = 2;
    a.spes_Linea = 0.35f;
    a.col_Linea = 0x0000FF;
    a.tipo_contorno_Sup = 1;
    a.spes_contorno_Sup = 0.5f;
    a.col_contorno_Sup = 0x00FF00;
    a.tipo_camp_Sup = 4;
    a.col_camp_Sup = 0xFF0000;
    a.CarattereTesto_gen = "Times New Roman";
    a.DimensTesto_gen = 14;
    a.BoldTesto_gen = a.CorsivoTesto_gen = a.BarratoTesto_gen = a.SottolineatoTesto_gen = true;
    a.ColoreTesto_gen = 0x123456;
    a.OpacoTesto_gen = true;
    a.ColoreOpacoTesto_gen = 0x654321;
    platform::MemorySettingsStore s;
    using G = velmora::anteprima::GruppoAttributi;
    // Every group is written, so reading back covers every attribute.
    for (G g : {G::Superfici, G::Linee, G::Testo}) velmora::anteprima::salvaAttributi(s, a, g);
    // Decimals are stored with a comma and flags as "True".
    EXPECT_EQ(s.get(velmora::titoloLibreria(), "Superfici", "Spessore_Contorno", ""), "0,5");
    EXPECT_EQ(s.get(velmora::titoloLibreria(), "Testo", "Opaco", ""), "True");
    velmora::AttributiPredefiniti letto;
    velmora::anteprima::leggiAttributi(s, letto);
    EXPECT_EQ(letto, a);

    // A value that does not convert leaves its attribute alone.
    s.save(velmora::titoloLibreria(), "Linee", "Tipo_Linea", "tratteggio");
    s.save(velmora::titoloLibreria(), "Testo", "Dimensione", "99999999999");
    velmora::anteprima::leggiAttributi(s, letto);
    // Both values fail to convert, so the values read earlier stay.
    EXPECT_EQ(letto.tipo_Linea, 2);
    EXPECT_EQ(letto.DimensTesto_gen, 14);
}

TEST(FrmStampaFiles, CreaDxfAsksBeforeOverwritingAndReports) {
    QTemporaryDir dir;
    Preview p(3);
    p.job->setNomedir(dir.path());
    frmStampa& w = p.open();
    QAction* dxf = p.azioni().CreaDXF;
    EXPECT_TRUE(dxf->isEnabled());
    const QString disegno = dir.filePath("disegno.DXF");
    // A file already there, so that replacing it is asked about.
    scrivi(disegno, "vecchio");

    // Cancel in the dialog ends the export.
    p.prompter.answerSaveFile(std::nullopt);
    dxf->trigger();
    const ScriptedPrompter::Shown dlg = p.prompter.shown().last();
    // The DXF filter has a single entry and a trailing separator.
    EXPECT_EQ(dlg.file.filter, "File Acad DXF (*.DXF)|*.DXF|");
    EXPECT_EQ(dlg.file.filterIndex, 1);
    EXPECT_EQ(dlg.file.fileName, "");
    EXPECT_EQ(dlg.file.initDir, dir.path());

    // An existing file: No chooses again, Cancel ends; the old file stays.
    p.prompter.clear();
    // The typed "disegno" gets ".DXF" added and hits the existing file. No opens the dialog again,
    // and Cancel to the second question ends the export.
    p.prompter.answerSaveFile(dir.filePath("disegno"))
        .answerMessage(platform::vbNo)
        .answerSaveFile(disegno)
        .answerMessage(platform::vbCancel);
    dxf->trigger();
    EXPECT_EQ(p.prompter.messages(),
              QStringList(2, "File \"" + disegno + "\"  Esiste - Sovrapporre?"));
    EXPECT_EQ(p.prompter.shown()[1].style & 7, platform::vbYesNoCancel);
    EXPECT_EQ(leggi(disegno), "vecchio");

    // Yes: every page in the drawing, and the success box.
    p.prompter.clear();
    // Yes replaces the file, and OK closes the success box.
    p.prompter.answerSaveFile(disegno).answerMessage(platform::vbYes).answerMessage(platform::vbOK);
    dxf->trigger();
    ASSERT_EQ(p.prompter.messages().size(), 2);
    EXPECT_EQ(
        p.prompter.messages()[1],
        "OK\n\nIl contenuto delle N= 3 pagine, è stato esportato nel file DXF:\n\n" + disegno);
    EXPECT_EQ(p.prompter.shown().last().title, "Crea DXF");
    // Bits 0x70 hold the icon, which must be the information icon.
    EXPECT_EQ(p.prompter.shown().last().style & 0x70, platform::vbInformation);
    const QStringList righe =
        QString::fromLatin1(leggi(disegno)).split(QRegularExpression("\r?\n"));
    // One LINE per recorded page and a single ENTITIES section: all three pages go into one
    // drawing.
    EXPECT_EQ(righe.count("LINE"), 3);
    EXPECT_EQ(righe.count("ENTITIES"), 1);

    // A folder that is not there: the file named and the reason.
    p.prompter.clear();
    p.prompter.answerSaveFile(QString("/nonexistent-folder/disegno.DXF"))
        .answerMessage(platform::vbOK);
    dxf->trigger();
    ASSERT_EQ(p.prompter.messages().size(), 1);
    // The message starts with the path and must go on with a reason after it.
    EXPECT_TRUE(p.prompter.messages()[0].startsWith(
        "Errore nella creazione del file:/nonexistent-folder/disegno.DXF\n\n"));
    EXPECT_GT(
        p.prompter.messages()[0].size(),
        QString("Errore nella creazione del file:/nonexistent-folder/disegno.DXF\n\n").size());

    // With no page left the export is still there.
    p.prompter.clear();
    for (int i = 0; i < 3; ++i) {
        // Each deletion asks once, and each needs its own Yes.
        p.prompter.answerMessage(platform::vbYes);
        p.azioni().delPage->trigger();
    }
    EXPECT_EQ(p.job->PagineTotAnteprima(), 0);
    // With no pages left, the export command stays enabled.
    EXPECT_TRUE(dxf->isEnabled());
    EXPECT_FALSE(w.paginaWidget()->isVisible());
}
