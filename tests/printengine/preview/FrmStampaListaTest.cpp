// The object list panel of the window (rows of the page shown, highlight,
// deletion, width, hiding), the insert menu's drawing objects and the dialogs
// of the default attributes, with the dialogs answered without windows.

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "DialoghiDesigner.h"
#include "FinestraDiProva.h"
#include "Surface.h"
#include "frmStampa.h"

using prova::Preview;
using velmora::frmStampa;

namespace {

// Casts the job's dialog service to the windowless kind so a test can queue answers and read the
// titles of the dialogs opened. A dynamic_cast on a reference throws std::bad_cast if the job
// holds any other kind of dialog service.
velmora::DialoghiSenzaFinestra& dialoghi(Preview& p) {
    return dynamic_cast<velmora::DialoghiSenzaFinestra&>(p.job->dialoghi());
}

// Reads the text of each column of row r in column order (N., Oggetto, Specifica, Stato). Each
// item is dereferenced unchecked, so r must be a row that exists.
QStringList riga(const frmStampa& w, int r) {
    const QStandardItemModel* m = w.controlli().ListVdbModello;
    QStringList t;
    for (int c = 0; c < m->columnCount(); ++c) t << m->item(r, c)->text();
    return t;
}

// Counts the object rows the list shows for the page on screen.
int righe(const frmStampa& w) {
    return w.controlli().ListVdbModello->rowCount();
}

// A current index alone does not mean a chosen row, so the row counts only when it is also
// selected. Otherwise the result is -1, which is how an empty list reads after its last row is
// deleted.
int rigaCorrente(const frmStampa& w) {
    const QTreeView* l = w.controlli().ListVdb;
    return l->selectionModel()->isSelected(l->currentIndex()) ? l->currentIndex().row() : -1;
}

// Makes row r current through its first column. With the view's usual selection behaviour this
// also selects the row, which is what rigaCorrente and the delete and edit actions look at.
void scegli(frmStampa& w, int r) {
    QTreeView* l = w.controlli().ListVdb;
    l->setCurrentIndex(w.controlli().ListVdbModello->index(r, 0));
}

// Pages are numbered from 1 and map to index pagina - 1 of the job's collection. The reference is
// live, so later deletions and edits show up through it.
velmora::ClsPagina::Collezione& comandi(Preview& p, int pagina = 1) {
    return (*p.job->Pagine())[pagina - 1]->Comandi();
}

// The store keeps text under the library's title, section and key; for example, tipo_Linea 5 reads
// back as "5".
QString memorizzato(Preview& p, const char* sezione, const char* chiave) {
    return p.settings.get(velmora::titoloLibreria(), QString::fromUtf8(sezione),
                          QString::fromUtf8(chiave));
}

}  // namespace

TEST(FrmStampaLista, ListsThePageShownAtEveryRedraw) {
    Preview p(2);
    // Making page 1 the page in progress sends the text added next to page 1, which the two rows
    // checked below rely on.
    p.job->stato().nPagCorr = 1;
    p.job->AggiungiClasseComando(QStringLiteral("Testo"),
                                 QStringLiteral("|x1=10|y1=10|Testo=Ciao|"));
    frmStampa& w = p.open();
    const QStandardItemModel* m = w.controlli().ListVdbModello;
    // There are exactly four columns, with fixed headers; riga() returns one string per column.
    ASSERT_EQ(m->columnCount(), 4);
    EXPECT_EQ(m->horizontalHeaderItem(0)->text(), "N.");
    EXPECT_EQ(m->horizontalHeaderItem(1)->text(), "Oggetto");
    EXPECT_EQ(m->horizontalHeaderItem(2)->text(), "Specifica");
    EXPECT_EQ(m->horizontalHeaderItem(3)->text(), "Stato");
    // Page 1 holds its line and the text added while it was the page in progress.
    ASSERT_EQ(righe(w), 2);
    // The Specifica column is the command's own string, and a command with no state leaves Stato
    // empty.
    EXPECT_EQ(riga(w, 0), (QStringList{"1", "Linea", comandi(p, 1)[0]->StringaComando, ""}));
    EXPECT_EQ(riga(w, 1), (QStringList{"2", "Testo", "|x1=10|y1=10|Testo=Ciao|", ""}));
    EXPECT_EQ(w.controlli().Label11->text(), "DB Oggetti - Pag. 1 / 2");

    // Page 2 starts with its page break, which is no object of the list.
    p.azioni().Successiva->trigger();
    ASSERT_EQ(righe(w), 1);
    EXPECT_EQ(riga(w, 0)[1], "Linea");
    // Page 2's only listed object is its last command; the page break before it is not counted, so
    // the list has one row.
    EXPECT_EQ(riga(w, 0)[2], comandi(p, 2).last()->StringaComando);
    EXPECT_EQ(w.controlli().Label11->text(), "DB Oggetti - Pag. 2 / 2");
    // The labels are the page's commands: not editable.
    EXPECT_EQ(w.controlli().ListVdb->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(FrmStampaLista, DeletingAsksThenSelectsTheSamePlaceOrTheNewLast) {
    struct Caso {
        const char* nome;
        int oggetti;  // commands on page 1, the line included
        int riga;     // row deleted
        int risposta;
        int righeDopo;
        int selezionataDopo;  // -1: nothing
    };
    // Traced cases: deleting row 2 of three leaves rows 0 and 1 and selects the new last, row 1.
    // Deleting row 1 of three keeps row 1 selected, which now shows the former third command.
    // Deleting the only row leaves nothing selected (-1). Answering no keeps all three rows, keeps
    // row 1 selected and leaves ModifDoc at 0.
    const Caso casi[] = {
        {"last of three", 3, 2, platform::vbYes, 2, 1},
        {"first of three", 3, 0, platform::vbYes, 2, 0},
        {"middle of three", 3, 1, platform::vbYes, 2, 1},
        {"only one", 1, 0, platform::vbYes, 0, -1},
        {"answered no", 3, 1, platform::vbNo, 3, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Preview p(1);
        // The page already holds one line, so oggetti - 1 more are added. Each has its own x1, so
        // its spec string is unique and the check after deletion can find it.
        for (int i = 1; i < c.oggetti; ++i)
            p.job->AggiungiClasseComando(QStringLiteral("Linea"),
                                         QStringLiteral("|x1=%1|y1=0|x2=5|y2=5|").arg(i));
        frmStampa& w = p.open();
        ASSERT_EQ(righe(w), c.oggetti);
        const QStringList prima = riga(w, c.riga);
        scegli(w, c.riga);
        // The answer is queued before the trigger because the question is asked inside the action.
        p.prompter.answerMessage(c.risposta);
        p.azioni().EliminaOggetto->trigger();
        ASSERT_EQ(p.prompter.messages().size(), 1);
        // The question is built from the row's Oggetto and Specifica columns, read before
        // deleting.
        EXPECT_EQ(p.prompter.messages()[0],
                  "Cancellare l'Oggetto selezionato?\n\n" + prima[1] + "\n" + prima[2]);
        EXPECT_EQ(righe(w), c.righeDopo);
        EXPECT_EQ(comandi(p).size(), c.righeDopo);
        EXPECT_EQ(rigaCorrente(w), c.selezionataDopo);
        EXPECT_EQ(p.job->ModifDoc, c.risposta == platform::vbYes ? 1 : 0);
        // Deleted or kept: the row's command is gone from the page or still there.
        bool resta = false;
        for (const velmora::ComandoPtr& x : comandi(p))
            resta = resta || x->StringaComando == prima[2];
        EXPECT_EQ(resta, c.risposta != platform::vbYes);
    }
}

// Rows 1 and 2 carry the same spec string, so only their position can decide which command goes.
TEST(FrmStampaLista, OfTwoEqualCommandsTheOneAtTheRowIsDeleted) {
    Preview p(1);
    const QString spec = QStringLiteral("|x1=1|y1=1|x2=9|y2=9|");
    p.job->AggiungiClasseComando(QStringLiteral("Linea"), spec);
    p.job->AggiungiClasseComando(QStringLiteral("Linea"), spec);
    frmStampa& w = p.open();
    // The first of the two is told apart by its state only.
    comandi(p)[1]->StatoComando = QStringLiteral("Selezionato");
    // The state was changed behind the list's back, so the page is redrawn to bring it into the
    // Stato column.
    w.VisualizzaPagina();
    ASSERT_EQ(riga(w, 1)[3], "Selezionato");
    ASSERT_EQ(righe(w), 3);
    scegli(w, 2);
    p.prompter.answerMessage(platform::vbYes);
    p.azioni().EliminaOggetto->trigger();
    // The survivor at index 1 still has the state set above, which shows that command index 2, the
    // row chosen, was the one removed, and not the first string match.
    ASSERT_EQ(comandi(p).size(), 2);
    EXPECT_EQ(comandi(p)[1]->StringaComando, spec);
    EXPECT_EQ(comandi(p)[1]->StatoComando, "Selezionato");
}

TEST(FrmStampaLista, ClickHighlightsAndTheKeysNarrowWidenAndHide) {
    Preview p(1);
    frmStampa& w = p.open();
    w.mostraPannello(4, true);
    QTreeView* l = w.controlli().ListVdb;
    QWidget* pannello = w.controlli().picDB;
    ASSERT_TRUE(pannello->isVisible());

    // A click on the row redraws its object over the page.
    const QImage prima = w.superficie()->image().copy();
    // The click lands on the centre of row 0's Oggetto cell, inside the viewport, where the view
    // takes mouse input.
    const QRect r = l->visualRect(w.controlli().ListVdbModello->index(0, 1));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(rigaCorrente(w), 0);
    EXPECT_NE(w.superficie()->image(), prima);

    // One step is 5 mm turned into pixels and rounded; for example, at 3.78 px/mm this is 18.9,
    // giving 19 px.
    const int passo = int(std::lround(5 * w.pixelPerMm()));
    const int largo = pannello->width();
    l->setFocus();
    QTest::keyClick(l, '+');
    EXPECT_EQ(pannello->width(), largo + passo);
    QTest::keyClick(l, '-');
    EXPECT_EQ(pannello->width(), largo);
    // Narrowing stops above 25 mm with a beep.
    const int limite = int(std::lround(25 * w.pixelPerMm()));
    // The loop stops at the first beep and is capped at 200 presses, so a missing beep fails the
    // test instead of hanging. The width ends at or below the limit but less than one step under
    // it.
    for (int i = 0; i < 200 && p.prompter.beeps() == 0; ++i) QTest::keyClick(l, '-');
    EXPECT_EQ(p.prompter.beeps(), 1);
    EXPECT_LE(pannello->width(), limite);
    EXPECT_GT(pannello->width() + passo, limite);
    // Widening stops short of the window's width less 25 mm.
    for (int i = 0; i < 400 && p.prompter.beeps() == 1; ++i) p.azioni().SpostaDX->trigger();
    EXPECT_EQ(p.prompter.beeps(), 2);
    EXPECT_LT(pannello->width(), w.width() - limite);

    // 'X' hides the panel, unchecks its menu entry and records 0 in the window's settings.
    QTest::keyClick(l, 'X');
    EXPECT_FALSE(pannello->isVisible());
    EXPECT_FALSE(p.azioni().DataBaseOggetti->isChecked());
    EXPECT_EQ(w.impostazioni().vis_DBoggetti, 0);
}

TEST(FrmStampaLista, InsertMenuOpensTheDialogsInInsertMode) {
    Preview p(1);
    frmStampa& w = p.open();
    EXPECT_TRUE(p.azioni().menuInserisci->isEnabled());
    auto& d = dialoghi(p);
    velmora::ValoriLinea linea;
    // Each dialog opened takes the next queued callback. The callback gets the values the window
    // filled in, copies them for the checks below, writes the coordinates and returns true for OK.
    d.risposteLinea.push_back([&](velmora::ValoriLinea& v) {
        linea = v;
        v.x1 = "10";
        v.y1 = "20";
        v.x2 = "30";
        v.y2 = "40";
        return true;
    });
    p.azioni().InserisciDisegno[0]->trigger();  // "Linea"
    ASSERT_EQ(d.aperti, QStringList{"Inserisci Linea"});
    const velmora::AttributiPredefiniti& a = p.job->stato().attributi;
    // The insert dialog starts from the stored defaults: the colour as it is, and the style
    // through stileDaTipoCont.
    EXPECT_EQ(linea.colore, uint32_t(a.col_Linea));
    EXPECT_EQ(linea.stile, velmora::stileDaTipoCont(a.tipo_Linea));
    EXPECT_EQ(p.job->ModifDoc, 1);
    ASSERT_EQ(comandi(p).size(), 2);
    EXPECT_EQ(comandi(p)[1]->NomeComando, "Linea");
    // startsWith is used because the coordinates are followed by the attribute fields of the new
    // command.
    EXPECT_TRUE(comandi(p)[1]->StringaComando.startsWith("|x1=10|y1=20|x2=30|y2=40|"));
    EXPECT_EQ(righe(w), 2);  // the list follows

    // A circle starts from its centre and radius; Cancel records nothing but is a change.
    p.job->ModifDoc = 0;
    velmora::ValoriSuperficie cerchio;
    d.risposteSuperficie.push_back([&](velmora::ValoriSuperficie& v) {
        cerchio = v;
        return false;
    });
    p.azioni().InserisciDisegno[1]->trigger();  // "Cerchio"
    EXPECT_EQ(d.aperti.last(), "Inserisci Cerchio");
    // The circle dialog opens as padded comma-decimal text: the centre at 0,00 and a radius of
    // 10,00. The second X entry is the label "Raggio=".
    EXPECT_EQ(cerchio.verticiX, (QStringList{"      0,00", "Raggio="}));
    EXPECT_EQ(cerchio.verticiY, (QStringList{"      0,00", "     10,00"}));
    EXPECT_EQ(comandi(p).size(), 2);
    EXPECT_EQ(p.job->ModifDoc, 1);

    const char* altri[] = {"Arco",       "Testo",      "Testo Esteso", "Polilinea",
                           "Superficie", "Rettangolo", "Immagine"};
    for (size_t i = 2; i < 9; ++i) {
        // Indices 2 to 8 match altri[i - 2]. With no answer queued, the windowless dialog ends as
        // cancelled, so the count stays at 2.
        p.azioni().InserisciDisegno[i]->trigger();  // no answer: cancelled
        EXPECT_EQ(d.aperti.last(), QStringLiteral("Inserisci ") + altri[i - 2]);
    }
    EXPECT_EQ(comandi(p).size(), 2);
}

TEST(FrmStampaLista, InsertingWithNoPageIsRefused) {
    struct Caso {
        const char* tipo;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"Analisi", "Impossibile Procedere.\nIl Documento non contiene pagine."},
        {"Modello Fattura", "Impossibile Procedere.\nIl Modello non contiene pagine."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        Preview p(1, platform::Printer::rasterPrinterName(), QString::fromUtf8(c.tipo));
        frmStampa& w = p.open();
        // Removing the only page and setting the page in progress to 0 leaves nothing to show.
        // VisualizzaPagina then disables the insert menu and empties the list.
        ASSERT_TRUE(p.job->EliminaPaginaModello(1));
        p.job->stato().nPagCorr = 0;
        w.VisualizzaPagina();
        EXPECT_FALSE(p.azioni().menuInserisci->isEnabled());
        EXPECT_EQ(righe(w), 0);
        p.prompter.answerMessage();
        // Calling the handler directly gets past the disabled menu and reaches the handler's own
        // guard. That guard gives one message and one beep, opens no dialog and makes no change.
        w.mnuInserisciOggetto(QStringLiteral("Linea"));
        EXPECT_EQ(p.prompter.messages(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(p.prompter.beeps(), 1);
        EXPECT_TRUE(dialoghi(p).aperti.isEmpty());
        EXPECT_EQ(p.job->ModifDoc, 0);
    }
}

TEST(FrmStampaLista, LineDefaultsOfTypeFiveReachTheNextLineAndTheStore) {
    Preview p(1);
    frmStampa& w = p.open();
    (void)w;
    auto& d = dialoghi(p);
    d.risposteLinea.push_back([](velmora::ValoriLinea& v) {
        // Dialog style 0 is stored as line type 5, and "0,5" mm becomes 5 tenths.
        v.stile = 0;  // "Trasparente"
        v.spessore = "0,5";
        v.colore = 0x0000FF;
        return true;
    });
    p.azioni().CarattLinee->trigger();
    ASSERT_EQ(d.aperti, QStringList{"Caratteristiche Generali Linee, Polilinee, Archi"});
    const velmora::AttributiPredefiniti& a = p.job->stato().attributi;
    EXPECT_EQ(a.tipo_Linea, 5);
    EXPECT_FLOAT_EQ(a.spes_Linea, 5.0f);  // tenths of a millimetre
    EXPECT_EQ(a.col_Linea, 0x0000FF);
    EXPECT_EQ(memorizzato(p, "Linee", "Tipo_Linea"), "5");
    // Colours are stored as decimal text, so 0x0000FF is saved as "255". Only the Linee section is
    // written.
    EXPECT_EQ(memorizzato(p, "Linee", "Colore_Linea"), "255");
    EXPECT_TRUE(memorizzato(p, "Superfici", "Tipo_Contorno").isEmpty());

    // The next insert dialog already shows the new defaults, and the callback checks them before
    // answering.
    d.risposteLinea.push_back([](velmora::ValoriLinea& v) {
        EXPECT_EQ(v.stile, 0);
        EXPECT_EQ(v.spessore, "0,5");
        v.x1 = "1";
        v.y1 = "1";
        v.x2 = "50";
        v.y2 = "1";
        return true;
    });
    p.azioni().InserisciDisegno[0]->trigger();
    ASSERT_EQ(comandi(p).size(), 2);
    EXPECT_TRUE(comandi(p)[1]->StringaComando.contains("|TipoCont=5|"))
        << comandi(p)[1]->StringaComando.toStdString();
}

TEST(FrmStampaLista, SurfaceAndTextDefaultsAreStoredAndReadByTheNextWindow) {
    platform::MemorySettingsStore memoria;
    {
        Preview p(1);
        p.open();
        const velmora::AttributiPredefiniti inizio = p.job->stato().attributi;
        auto& d = dialoghi(p);
        d.risposteSuperficie.push_back([](velmora::ValoriSuperficie& v) {
            v.spessore = "0,5";
            // Dialog style 3 is stored as contour type 2, and campitura 2 as fill type 2.
            v.stile = 3;
            v.campitura = 2;
            v.coloreCampitura = 0x00FF00;
            v.colore = 0x112233;
            return true;
        });
        p.azioni().CarattSuperfici->trigger();
        velmora::ValoriTesto testo;
        d.risposteTesto.push_back([&](velmora::ValoriTesto& v) {
            testo = v;
            v.carattere.name = "Courier New";
            // The size 12.4 ends up as 12 in the defaults and in the store.
            v.carattere.size = 12.4;
            v.carattere.bold = true;
            v.carattere.strikeout = true;
            v.opaco = true;
            v.coloreOpaco = 0x00FFFF;
            return true;
        });
        p.azioni().CarattTesto->trigger();
        EXPECT_EQ(d.aperti, (QStringList{"Caratteristiche Generali Superfici, Rettangoli, Cerchi",
                                         "Caratteristiche Generali Testo"}));
        // The text dialog starts from the defaults, without position or field list.
        EXPECT_EQ(testo.carattere.name, inizio.CarattereTesto_gen);
        EXPECT_EQ(testo.carattere.size, double(inizio.DimensTesto_gen));
        EXPECT_FALSE(testo.posizioneAbilitata);
        EXPECT_FALSE(testo.Combo1Visibile);
        EXPECT_EQ(testo.suggerimento, "\"Click su Carattere per modificare Tipo Testo\"");
        const velmora::AttributiPredefiniti& a = p.job->stato().attributi;
        // The surface contour thickness stays in millimetres (0.5), unlike the line thickness,
        // which is stored in tenths.
        EXPECT_FLOAT_EQ(a.spes_contorno_Sup, 0.5f);
        EXPECT_EQ(a.tipo_contorno_Sup, 2);
        EXPECT_EQ(a.tipo_camp_Sup, 2);
        EXPECT_EQ(a.DimensTesto_gen, 12);
        EXPECT_TRUE(a.BoldTesto_gen);
        EXPECT_TRUE(a.BarratoTesto_gen);
        EXPECT_FALSE(a.CorsivoTesto_gen);
        EXPECT_TRUE(a.OpacoTesto_gen);
        // The store is copied out before p is destroyed, so the second window reads what the first
        // one wrote.
        memoria = p.settings;
    }
    Preview q(1);
    // The second preview opens on the copied store and loads its defaults from it.
    q.settings = memoria;
    q.open();
    const velmora::AttributiPredefiniti& b = q.job->stato().attributi;
    EXPECT_FLOAT_EQ(b.spes_contorno_Sup, 0.5f);
    EXPECT_EQ(b.tipo_contorno_Sup, 2);
    EXPECT_EQ(b.col_camp_Sup, 0x00FF00);
    EXPECT_EQ(b.col_contorno_Sup, 0x112233);
    EXPECT_EQ(b.CarattereTesto_gen, "Courier New");
    EXPECT_EQ(b.DimensTesto_gen, 12);
    EXPECT_TRUE(b.BoldTesto_gen);
    EXPECT_TRUE(b.OpacoTesto_gen);
    EXPECT_EQ(b.ColoreOpacoTesto_gen, 0x00FFFF);
}

TEST(FrmStampaLista, EditingARowOpensThatCommandAndRewritesItOnly) {
    Preview p(1);
    // Both lines have the same spec and an empty state, so the edit must follow the row number and
    // not a string match.
    const QString spec = QStringLiteral("|x1=1|y1=1|x2=9|y2=9|Col=0|TipoCont=0|SpesCont=0,5|");
    p.job->AggiungiClasseComando(QStringLiteral("Linea"), spec);
    p.job->AggiungiClasseComando(QStringLiteral("Linea"), spec);
    frmStampa& w = p.open();
    ASSERT_EQ(righe(w), 3);
    auto& d = dialoghi(p);
    d.risposteLinea.push_back([](velmora::ValoriLinea& v) {
        v.x1 = "5";
        return true;
    });
    scegli(w, 2);
    p.azioni().ModificaOggetto->trigger();
    EXPECT_EQ(d.aperti, QStringList{"Proprietà Linea Selezionata"});
    // The twin at index 1 is left exactly as it was.
    EXPECT_EQ(comandi(p)[1]->StringaComando, spec);
    EXPECT_TRUE(comandi(p)[2]->StringaComando.startsWith("|x1=5|"))
        << comandi(p)[2]->StringaComando.toStdString();
    EXPECT_EQ(comandi(p)[2]->StatoComando, "");  // its state as before
    EXPECT_EQ(p.job->ModifDoc, 1);
    // After rewriting, the row stays selected, and its Specifica column shows the new string.
    EXPECT_EQ(rigaCorrente(w), 2);
    EXPECT_EQ(riga(w, 2)[2], comandi(p)[2]->StringaComando);

    // Cancel leaves the command and the job as they were.
    p.job->ModifDoc = 0;
    // The callback changes x1 but returns false, and a cancelled dialog discards that change.
    d.risposteLinea.push_back([](velmora::ValoriLinea& v) {
        v.x1 = "7";
        return false;
    });
    scegli(w, 1);
    p.azioni().ModificaOggetto->trigger();
    EXPECT_EQ(comandi(p)[1]->StringaComando, spec);
    EXPECT_EQ(p.job->ModifDoc, 0);
}

TEST(FrmStampaLista, ModelObjectListPlacesAtOnceOrWaitsForThePoint) {
    Preview p(1, platform::Printer::rasterPrinterName(), QStringLiteral("Modello Fattura"));
    p.job->CaricaObjModel(QStringLiteral("Campo Cliente"),
                          {QString(), QStringLiteral("RagioneSociale")});
    p.job->CaricaObjModel(QStringLiteral("Impostazioni Righe"), {QString()});
    frmStampa& w = p.open();
    QListWidget* l = w.controlli().ListObjModel;
    ASSERT_TRUE(p.azioni().OggettoModello->isEnabled());
    p.azioni().OggettoModello->trigger();
    ASSERT_TRUE(l->isVisible());
    QStringList voci;
    for (int i = 0; i < l->count(); ++i) voci << l->item(i)->text();
    // The loaded objects are followed by a 58-dash separator and the "Chiudi" entry.
    EXPECT_EQ(voci,
              (QStringList{"Campo Cliente", "Impostazioni Righe", QString(58, '-'), "Chiudi"}));
    // The list sits 20 mm from the window's left edge, rounded to whole pixels.
    EXPECT_EQ(l->x(), int(std::lround(20 * w.pixelPerMm())));

    // Nothing chosen.
    p.prompter.answerMessage();
    w.sceltaListaObjModel();
    EXPECT_EQ(p.prompter.messages(), QStringList{"Selezionare Oggetto Modello da Aggiungere"});
    EXPECT_EQ(p.prompter.beeps(), 1);

    // The separator does nothing.
    l->setCurrentRow(2);
    w.sceltaListaObjModel();
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(p.job->ModifDoc, 0);

    // A data field becomes the designer's command: its point is clicked on the page.
    l->setCurrentRow(0);
    w.sceltaListaObjModel();
    EXPECT_EQ(w.controlli().Label1->text(), "Campo Cliente _ Punto di Inserimento:");
    EXPECT_TRUE(dialoghi(p).aperti.isEmpty());
    EXPECT_EQ(p.job->ModifDoc, 1);
    EXPECT_TRUE(l->isVisible());

    // The row grid opens its dialog at once, at (0, 0).
    l->setCurrentRow(1);
    w.sceltaListaObjModel();
    EXPECT_EQ(dialoghi(p).aperti.size(), 1);
    EXPECT_TRUE(l->isVisible());

    // Row 3 is "Chiudi", which hides the list.
    l->setCurrentRow(3);
    w.sceltaListaObjModel();
    EXPECT_FALSE(l->isVisible());
}

TEST(FrmStampaLista, StoredDefaultsDoNotOverrideAModelsOwn) {
    struct Caso {
        const char* nome;
        bool modello;  // the job's defaults came from a model file
        int16_t atteso;
    };
    const Caso casi[] = {{"load defaults", false, 3}, {"model's defaults", true, 4}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Preview p(1);
        p.settings.save(velmora::titoloLibreria(), "Linee", "Tipo_Linea", "3");
        // A value set on the job before opening is kept over the stored 3; a job left as built
        // takes the stored 3 when the window opens.
        if (c.modello) p.job->stato().attributi.tipo_Linea = 4;
        p.open();
        EXPECT_EQ(p.job->stato().attributi.tipo_Linea, c.atteso);
    }
}
