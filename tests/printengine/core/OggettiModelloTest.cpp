// Model objects: registering types, placing them through their dialogs, the
// object list, and the property dialogs of every kind for one object or several.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "JobTestSupport.h"
#include "OggettiModello.h"
#include "Registry.h"

using namespace velmora;

namespace {

// Wraps one com::BSTR made from a QString and releases it with SysFreeString when the wrapper goes
// out of scope, so each string handed to the job's BSTR entry points lives until the end of the
// enclosing block.
struct Bstr {
    com::BSTR b;
    explicit Bstr(const QString& s) : b(com::toBstr(s)) {}
    ~Bstr() { com::SysFreeString(b); }
};

// A job in preview mode showing its one page, with the window-less dialogs.
struct Lavoro : JobFixture {
    // Turns on preview mode, adds one page and makes it the current page through nPagCorr = 1.
    // That leaves the collection returned by comandi() as the one the job edits, and the indices
    // returned by aggiungi count from 0.
    Lavoro() {
        j().setAnteprima(true);
        j().aggiungiPagina();
        j().stato().nPagCorr = 1;
        comandi().clear();  // without its page break: indices are the objects'
    }
    // dynamic_cast on a reference throws std::bad_cast if the job holds any other dialog provider.
    // A test that queues answers therefore cannot silently use dialogs that ignore them.
    DialoghiSenzaFinestra& dialoghi() {
        return dynamic_cast<DialoghiSenzaFinestra&>(j().dialoghi());
    }
    // Reads the command collection of page 0, the same page nPagCorr = 1 selects in the
    // constructor.
    ClsPagina::Collezione& comandi() { return (*j().Pagine())[0]->Comandi(); }
    // Returns size() - 1, so it relies on AggiungiClasseComando appending at the end. Right after
    // the constructor, the first call returns 0 and the second returns 1. Passing selezionato
    // marks only the newest command "Selezionato".
    int aggiungi(const QString& nome, const QString& spec, bool selezionato = false) {
        EXPECT_TRUE(j().AggiungiClasseComando(nome, spec));
        if (selezionato) comandi().last()->StatoComando = QStringLiteral("Selezionato");
        return int(comandi().size() - 1);
    }
    // Builds a zero-based vector of BSTRs from campi and passes both the name and the array by
    // address to CaricaObjModel. It destroys the array afterwards and returns the HRESULT
    // unchanged, so callers can check for S_OK or a refusal.
    com::HRESULT registra(const QString& nome, const QStringList& campi) {
        com::SAFEARRAY* a = com::SafeArrayCreateVector(com::VT_BSTR, 0, uint32_t(campi.size()));
        for (com::LONG i = 0; i < campi.size(); ++i) {
            Bstr b(campi[i]);
            // SafeArrayPutElement takes the element index by address, which is why the loop
            // counter is a com::LONG.
            com::SafeArrayPutElement(a, &i, b.b);
        }
        Bstr n(nome);
        const com::HRESULT hr = j().CaricaObjModel(&n.b, &a);
        com::SafeArrayDestroy(a);
        return hr;
    }
};

// --- Register -------------------------------------------------------------------------------

TEST(RegistroOggetti, CaricaObjModelKeepsEmptyEntriesButOffersOnlyFilledOnes) {
    Lavoro f;
    // Element 0 of the array is not stored: elements 1 to 3 become fields 1 to 3. The empty
    // element 2 is kept as a field, which is why numCampi() is 3 and not 2.
    ASSERT_EQ(f.registra("Campo Cliente", {"", "RagioneSociale", "", "Indirizzo"}), com::S_OK);
    ASSERT_EQ(f.j().tipoObjModel->size(), 1);
    const ClsOggettiModello& t = f.j().tipoObjModel->first();
    EXPECT_EQ(t.nomeOggetto, "Campo Cliente");
    EXPECT_EQ(t.numCampi(), 3);
    EXPECT_EQ(t.CampiOggetto(1), "RagioneSociale");
    EXPECT_EQ(t.CampiOggetto(2), "");
    EXPECT_EQ(t.CampiOggetto(3), "Indirizzo");
    // A second registration under the same name adds its fields after the first's.
    ASSERT_EQ(f.registra("Campo Cliente", {"", "PartitaIVA"}), com::S_OK);
    // campiRegistrati skips the empty field 2 and lists the second registration's PartitaIVA after
    // the first's fields. nomiRegistrati lists each name once, in the order it was first
    // registered.
    ASSERT_EQ(f.registra("Data Stampa", {"", "gg/mm/aaaa"}), com::S_OK);
    EXPECT_EQ(campiRegistrati(f.j().tipoObjModel.get(), "Campo Cliente"),
              QStringList({"RagioneSociale", "Indirizzo", "PartitaIVA"}));
    EXPECT_EQ(nomiRegistrati(f.j().tipoObjModel.get()),
              QStringList({"Campo Cliente", "Data Stampa"}));
}

// setCampiOggetto(3, ...) on an empty type grows it to three fields. Growing to 5 keeps field 3,
// and shrinking to 2 drops it. Reading index 3 past the end then yields "" rather than failing.
TEST(RegistroOggetti, EntriesResizeAndGrow) {
    ClsOggettiModello t;
    t.setCampiOggetto(3, "c");
    EXPECT_EQ(t.numCampi(), 3);
    t.setNumCampi(5);
    EXPECT_EQ(t.CampiOggetto(3), "c");
    t.setNumCampi(2);
    EXPECT_EQ(t.CampiOggetto(3), "");
    EXPECT_EQ(t.numCampi(), 2);
}

TEST(RegistroOggetti, LivesWhileTheClientKeepsPreviewMode) {
    JobFixture f;
    Bstr n("Campo Cliente");
    // A two-slot array of unset strings is enough here, and the same array serves both calls
    // before it is destroyed.
    com::SAFEARRAY* a = com::SafeArrayCreateVector(com::VT_BSTR, 0, 2);
    // Not in preview mode: refused, nothing registered.
    EXPECT_LT(f.j().CaricaObjModel(&n.b, &a), 0);
    // The refusal leaves tipoObjModel null, so the register only comes into being on the first
    // accepted call.
    EXPECT_EQ(f.j().tipoObjModel, nullptr);
    f.j().setAnteprima(true);
    EXPECT_EQ(f.j().CaricaObjModel(&n.b, &a), com::S_OK);
    com::SafeArrayDestroy(a);
    // Emptying the model and starting a new one (the window's "Nuovo") keep the registrations.
    f.j().AggiungiClasseComando("Testo", "|Testo=a|");
    // Ending the document and deleting page 1 until no preview pages remain is how the test
    // empties the model; pages are numbered from 1.
    f.j().endDoc();
    while (f.j().PagineTotAnteprima() > 0) f.j().EliminaPaginaModello(1);
    // Re-entering preview mode keeps the register, as the size of 1 below shows; only leaving
    // preview mode resets it to null.
    f.j().setAnteprima(true);
    EXPECT_EQ(f.j().tipoObjModel->size(), 1);
    f.j().setAnteprima(false);
    EXPECT_EQ(f.j().tipoObjModel, nullptr);
}

TEST(RegistroOggetti, PerUserFileRegistersTypesInFileOrder) {
    QTemporaryDir dir;
    // The file tests three parsing rules. Sections become types in file order. Numeric keys order
    // a section's fields by number, so "2=" written before "1=" still gives RagioneSociale first.
    // The "nome=" key and the ";" line add no field.
    const QString p = dir.filePath("tipi.ini");
    QFile file(p);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "[Data Stampa]\n1=gg/mm/aaaa\n\n[Campo Cliente]\n2=Indirizzo\n1=RagioneSociale\n"
        "nome=ignorato\n; commento\n[Campo Documento]\n1=Numero\n");
    file.close();
    TipiObjModel tipi;
    EXPECT_EQ(caricaTipiDaIni(tipi, p), 3);
    EXPECT_EQ(nomiRegistrati(&tipi),
              QStringList({"Data Stampa", "Campo Cliente", "Campo Documento"}));
    EXPECT_EQ(campiRegistrati(&tipi, "Campo Cliente"),
              QStringList({"RagioneSociale", "Indirizzo"}));
    // A missing file returns 0 and leaves the three types already loaded in place.
    EXPECT_EQ(caricaTipiDaIni(tipi, dir.filePath("manca.ini")), 0);
    EXPECT_EQ(tipi.size(), 3);
}

TEST(RegistroOggetti, TheDesignerWithoutTypesReadsTheUsersFile) {
    QTemporaryDir dir;
    const QByteArray prima = qgetenv("XDG_CONFIG_HOME");
    // percorsoTipiUtente() is read after this point, so the user's file lands inside the temporary
    // directory. The saved value is put back at the end of the test.
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    QFile file(percorsoTipiUtente());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Campo Cliente]\n1=RagioneSociale\n");
    file.close();
    for (bool registrati : {false, true}) {
        JobFixture f;
        f.j().setAnteprima(true);
        // In the second round a client registration exists before the designer opens, and the
        // file's type must then not be offered.
        if (registrati) f.j().CaricaObjModel("Campo Documento", {"", "Numero"});
        QStringList visti;
        // whileShown runs while the designer is open, which is the only moment the register seen
        // by the designer can be captured.
        f.whileShown = [&](clsModStampa& j) { visti = nomiRegistrati(j.tipoObjModel.get()); };
        f.j().avviaCreaModuli();
        // A client's own registrations are all the designer offers.
        EXPECT_EQ(visti,
                  registrati ? QStringList({"Campo Documento"}) : QStringList({"Campo Cliente"}));
    }
    qputenv("XDG_CONFIG_HOME", prima);
}

// --- Placing -----------------------------------------------------------------------------------

TEST(InserisciOggetto, EachTypeOpensItsDialogAndRecordsItsName) {
    struct Caso {
        QString nome;
        QString caption;
        std::function<void(ValoriTesto&)> risposta;
        QString registrato;
        QString inizio;  // the recorded specification begins so
    };
    // Each case gives the type name placed, the expected dialog caption, the answer given to the
    // dialog, the command name recorded and the start of its specification. The placement point
    // (30, 40) is written as "30,000" and "40,000": three decimals with a comma.
    const Caso casi[] = {
        {"Campo Cliente", "Inserisci Campo Cliente",
         [](ValoriTesto& v) { v.Combo1 = v.elencoCombo1.value(1); }, "Campo Cliente",
         "|Campo=Indirizzo|x1=30,000|y1=40,000|"},
        {"Campo Colonna", "Inserisci Campo Colonna",
         [](ValoriTesto& v) {
             // The column dialog is prefilled from the placement point: X1 = 30, Y = 40 and X2 =
             // 50, which is 20 more than X1.
             EXPECT_EQ(v.Text3, "30,000");
             EXPECT_EQ(v.Text4, "50,000");
             EXPECT_EQ(v.Text5, "40,000");
             EXPECT_EQ(v.Text6, "1");
             EXPECT_EQ(v.etichettaText3, "     X1=");
             v.Combo1 = "Descrizione";
         },
         "Campo Colonna", "|Campo=Descrizione|x1=30,000|x2=50,000|Y=40,000|"},
        {"Campo Rigo DDTMac", "Inserisci Campo Rigo DDTMac",
         [](ValoriTesto& v) { v.Combo1 = "Quantità_001"; }, "Rigo DDTMac",
         "|Rigo=Quantità_001|x1=30,000|y1=40,000|"},
        {"Array Etichette", "Inserisci Array Etichette",
         [](ValoriTesto& v) { EXPECT_EQ(v.Text8, "Ar"); }, "Array Etichette",
         "|NX=2|DX=100|NY=2|DY=100|"},
        {"IdCarcassa", "Inserisci Identificativo Carcassa",
         [](ValoriTesto& v) { EXPECT_EQ(v.Text1, "1,8"); }, "IdCarcassa",
         "|NCaratteri=(1,8)|x1=30,000|y1=40,000|"},
        {"Riepilogo Imponibile IVA", "Inserisci Riepilogo Imponibile IVA",
         [](ValoriTesto& v) {
             // This type shows a second combo labelled "Aliquote IVA" that lists the registered
             // rates, so value(0) is "22" and becomes "IVA=22".
             EXPECT_TRUE(v.Combo2Visibile);
             EXPECT_EQ(v.etichettaCampi, "Aliquote IVA");
             v.Combo2 = v.elencoCombo2.value(0);
         },
         "Riepilogo Imponibile IVA", "|IVA=22|x1=30,000|y1=40,000|"},
        {"Data Stampa", "Inserisci Data Stampa",
         [](ValoriTesto& v) { v.Combo1 = v.elencoCombo1.value(0); }, "Data Stampa",
         "|Testo=Data Stampa|x1=30,000|y1=40,000|Formato=gg/mm/aaaa|"},
    };
    // Each case gets a fresh job, so the single-instance checks made for some objects cannot be
    // tripped by an earlier case.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        Lavoro f;
        f.registra("Campo Cliente", {"", "RagioneSociale", "Indirizzo"});
        f.registra("Riepilogo Imponibile IVA", {"", "22", "10"});
        f.registra("Data Stampa", {"", "gg/mm/aaaa"});
        // The answer lambda captures c by reference. That works because it is consumed by
        // Aggiungi_ObjModel within the same loop iteration.
        f.dialoghi().risposteTesto.push_back([&](ValoriTesto& v) {
            c.risposta(v);
            return true;
        });
        f.j().Aggiungi_ObjModel(c.nome, 30, 40);
        EXPECT_EQ(f.dialoghi().aperti, QStringList({c.caption}));
        ASSERT_EQ(f.comandi().size(), 1);
        EXPECT_EQ(f.comandi()[0]->NomeComando, c.registrato);
        EXPECT_TRUE(f.comandi()[0]->StringaComando.startsWith(c.inizio))
            << f.comandi()[0]->StringaComando.toStdString();
    }
}

TEST(InserisciOggetto, RowGridsAndBarcodesUseTheirDialogs) {
    Lavoro f;
    // visto copies the values the row-grid dialog opened with, so its defaults can be checked
    // after placement.
    ValoriLinea visto;
    f.dialoghi().risposteLinea.push_back([&](ValoriLinea& v) {
        visto = v;
        return true;
    });
    f.j().Aggiungi_ObjModel("Impostazioni Righe Materiali", 0, 0);
    EXPECT_EQ(visto.caption, "Inserisci Impostazioni Righe Materiali");
    EXPECT_EQ(visto.colore, 16711680u);
    EXPECT_EQ(visto.stile, 3);
    EXPECT_EQ(visto.righe, "20");
    ASSERT_EQ(f.comandi().size(), 1);
    // Whatever row-grid name was placed, the command is recorded under "Impostazioni Righe".
    EXPECT_EQ(f.comandi()[0]->NomeComando, "Impostazioni Righe");
    EXPECT_TRUE(f.comandi()[0]->StringaComando.startsWith("|NRighexPagina=20|"));
    // One grid per page, whichever of the three names places it.
    f.prompter.answerMessage();
    // A grid already on the page refuses a second one under another of its names. The refusal
    // shows one message and queues no dialog.
    f.j().Aggiungi_ObjModel("Impostazioni Righe Manodopera", 0, 0);
    ASSERT_EQ(f.prompter.shown().size(), 1);
    EXPECT_EQ(f.prompter.shown()[0].text,
              "L'Oggetto \"Impostazioni Righe Manodopera\" è stato già inserito, se si desidera, "
              "è possibile modificare lo stesso.");

    // The barcode field list comes from this registration, so value(0) is "CodiceArticolo". The
    // barcode becomes command 1, after the grid.
    f.registra("Codice a Barre", {"", "CodiceArticolo"});
    f.dialoghi().risposteCodBarre.push_back([](ValoriCodBarre& v) {
        v.Combo2 = "EAN13";
        v.Combo1 = v.elencoCombo1.value(0);
        return true;
    });
    f.j().Aggiungi_ObjModel("Codice a Barre", 12, 34);
    ASSERT_EQ(f.comandi().size(), 2);
    EXPECT_TRUE(f.comandi()[1]->StringaComando.startsWith(
        "|TipoCodice=EAN13|Campo=CodiceArticolo|x1=12,000|y1=34,000|"));
}

TEST(InserisciOggetto, Refusals) {
    struct Caso {
        QString nome;
        int pagine;
        QString messaggio;
    };
    // Column fields and row grids are refused in a model with two pages. Array Etichette is
    // refused on one page because each case first adds one.
    const Caso casi[] = {
        {"Campo Colonna", 2,
         "Impossibile Inserire l'Oggetto \"Campo Colonna\" in un Modello costituito da più "
         "pagine"},
        {"Impostazioni Righe", 2,
         "Impossibile Inserire l'Oggetto \"Impostazioni Righe\" in un Modello costituito da "
         "più pagine"},
        {"Array Etichette", 1,
         "L'Oggetto \"Array Etichette\" è stato già inserito, se si desidera, è possibile "
         "modificare lo stesso."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        Lavoro f;
        f.j().AggiungiClasseComando("Array Etichette", "|NX=2|DX=100|NY=2|DY=100|");
        // newPage is only called for the two-page cases, and PagineTotAnteprima confirms the page
        // count before the attempt.
        if (c.pagine > 1) f.j().newPage();
        ASSERT_EQ(f.j().PagineTotAnteprima(), c.pagine);
        const qsizetype prima = f.comandi().size();
        f.prompter.answerMessage();
        Bstr n(c.nome);
        com::VARIANT x, y;
        // The BSTR/VARIANT entry point with default-constructed x and y still returns S_OK on a
        // refusal. The outcome shows only in the single message, the single beep, no dialog opened
        // and an unchanged command count.
        EXPECT_EQ(f.j().Aggiungi_ObjModel(&n.b, &x, &y), com::S_OK);
        ASSERT_EQ(f.prompter.shown().size(), 1);
        EXPECT_EQ(f.prompter.shown()[0].text, c.messaggio);
        EXPECT_EQ(f.prompter.beeps(), 1);
        EXPECT_TRUE(f.dialoghi().aperti.isEmpty());
        EXPECT_EQ(f.comandi().size(), prima);
    }
}

// --- Object list --------------------------------------------------------------------------------

TEST(ListaOggetti, NumbersThePageCommandsWithoutPageBreaks) {
    Lavoro f;
    // The stored specification is padded with spaces, and the list below shows it trimmed.
    f.aggiungi("Testo", "  |Testo=a|  ", true);
    // A second page is added after the text, then page 1 is made current again, so the list covers
    // page 1 only.
    f.j().newPage();
    f.j().stato().nPagCorr = 1;
    QList<VoceListaDB> mostrate;
    // RiempiListaDB hands its entries to mostraListaDB; capturing them there is how the test reads
    // what would be shown.
    f.j().mostraListaDB = [&](const QList<VoceListaDB>& v) { mostrate = v; };
    EXPECT_EQ(f.j().RiempiListaDB(), com::S_OK);
    const ClsPagina::Collezione& c = (*f.j().Pagine())[0]->Comandi();
    ASSERT_EQ(mostrate.size(), 1);
    EXPECT_EQ(mostrate[0].numero, "1");
    EXPECT_EQ(mostrate[0].nome, "Testo");
    EXPECT_EQ(mostrate[0].specifica, "|Testo=a|");
    EXPECT_EQ(mostrate[0].stato, "Selezionato");
    // numero is the 1-based text shown to the user, while indice addresses the page's own
    // collection, so the two need not match.
    EXPECT_EQ(c[mostrate[0].indice]->NomeComando, "Testo");
    // With nPagCorr at 0 no page is current, and riempiListaDB returns an empty list.
    f.j().stato().nPagCorr = 0;
    EXPECT_TRUE(f.j().riempiListaDB().isEmpty());
}

// --- Whole fields
// ---------------------------------------------------------------------------------

TEST(SostituisciCampo, ReplacesTheWholeFieldOnly) {
    // A key only matches at the start of a field, just after a '|'. So "Col=" inside "Testo=Col=9"
    // and inside "ColoreOpaco=" is skipped, and only the final "Col=3" becomes "Col=7". Only the
    // first whole match is replaced, as the fifth case shows. An absent key is appended as a new
    // field, after a closing '|' is added if the string lacks one.
    const std::tuple<const char*, const char*, const char*, const char*> casi[] = {
        {"|Testo=Col=9|ColoreOpaco=5|Col=3|", "Col=", "7", "|Testo=Col=9|ColoreOpaco=5|Col=7|"},
        {"|Testo=a|Angolo=0|", "Angolo=", "45", "|Testo=a|Angolo=45|"},
        {"|Testo=a|", "NCar=", "10", "|Testo=a|NCar=10|"},
        {"|Testo=a", "NCar=", "10", "|Testo=a|NCar=10|"},
        {"|Campitura=8|ColCamp=5||Campitura=7|ColCamp=0|hBrush=3|", "Campitura=", "2",
         "|Campitura=2|ColCamp=5||Campitura=7|ColCamp=0|hBrush=3|"},
    };
    // The expected value goes through QString::fromUtf8 so it compares as a QString. The input
    // specification is streamed on failure to show which case broke.
    for (const auto& [spec, k, v, atteso] : casi)
        EXPECT_EQ(sostituisciCampo(spec, k, v), QString::fromUtf8(atteso)) << spec;
}

// --- Properties of one object ------------------------------------------------------------------

const QString fontTesto =
    "Carattere=Arial|Altezza=10,00|Col=16.711.680|Angolo=0|Grassetto=True|Sottolineato=False|"
    "Barrato=False|Corsivo=True|";
// A second font block with different values, so tests can tell which of the two a field kept.
const QString fontCampo =
    "Carattere=Arial|Altezza=12,50|Col=255|Angolo=90|Grassetto=False|Sottolineato=True|"
    "Barrato=False|Corsivo=False|";

// One object kind for the round-trip test: the command name, its specification and the caption its
// single-object dialog must show.
struct Giro {
    QString nome;
    QString spec;
    QString caption;
};

// The Immagine specification embeds immagine, the path the caller has just written an image to.
QList<Giro> giri(const QString& immagine) {
    return {
        {"Linea", "|x1=10|y1=10|x2=30|y2=10|Col=255|TipoCont=5|SpesCont=0,2|",
         "Proprietà Linea Selezionata"},
        {"Arco", "|x1=10|y1=10|x2=30|y2=10|x3=20|y3=15|Col=0|TipoCont=0|SpesCont=0|",
         "Proprietà Arco Selezionato"},
        {"Polilinea",
         "|nVert=3|x1=1,000|y1=2,000|x2=3,000|y2=4,000|x3=5,000|y3=6,000|Col=0|TipoCont=1|"
         "SpesCont=0,5|",
         "Proprietà Polilinea Selezionata"},
        {"Impostazioni Righe",
         "|NRighexPagina=20|Altezza=7|Linee Verticali=SI|Linee Orizzontali=NO|Col=16711680|"
         "TipoCont=2|SpesCont=0|",
         "Proprietà Impostazioni Righe Selezionate"},
        {"Superficie",
         "|nVert=3|x1=1,000|y1=2,000|x2=3,000|y2=4,000|x3=5,000|y3=1,000|Col=0|TipoCont=0|"
         "SpesCont=0|Campitura=2|ColCamp=255|",
         "Proprietà Superficie Selezionata"},
        {"Rettangolo",
         "|x1=0,000|y1=50,000|x2=20,000|y2=50,000|x3=20,000|y3=70,000|x4=0,000|y4=70,000|"
         "Col=0|TipoCont=0|SpesCont=0|Campitura=7|ColCamp=0|",
         "Proprietà Rettangolo Selezionato"},
        {"Cerchio",
         "|x1=10,000|y1=20,000|x2=15,000|y2=20,000|Col=255|TipoCont=0|SpesCont=0,3|"
         "Campitura=6|ColCamp=65280|",
         "Proprietà Cerchio Selezionato"},
        {"Testo", "|Testo=Ciao|x1=10|y1=20|" + fontTesto + "Opaco=False|ColoreOpaco=0|NCar=0|",
         "Proprietà Testo Selezionato"},
        {"Testo Esteso",
         "|Testo=Riga uno|x1=10|y1=20|Carattere=Arial|Altezza=10,00|Col=0|Interlinea=6|"
         "Grassetto=False|Sottolineato=False|Barrato=False|Corsivo=False|Opaco=True|"
         "ColoreOpaco=65280|NCar=70|",
         "Proprietà Testo Esteso Selezionato"},
        {"Data Stampa",
         "|Testo=Data Stampa|x1=10|y1=20|Formato=gg/mm/aaaa|" + fontTesto +
             "Opaco=False|ColoreOpaco=0|NCar=10|",
         "Proprietà Data Stampa Selezionato"},
        {"Immagine", "|x1=10|y1=20|L=80|H=40|Percorso=" + immagine + "|",
         "Proprietà Immagine Selezionata"},
        {"Campo Cliente",
         "|Campo=RagioneSociale|x1=10|y1=20|" + fontCampo + "Opaco=False|ColoreOpaco=0|NCar=20|",
         "Proprietà Campo Cliente Selezionato"},
        {"Campo Colonna",
         "|Campo=Descrizione|x1=20|x2=40|Y=100|" + fontCampo +
             "Opaco=True|ColoreOpaco=65280|DX=1|NCar=20|",
         "Proprietà Campo Colonna Selezionato"},
        {"Campo SottoConti",
         "|Campo=Descrizione#12#3|x1=10|y1=20|" + fontTesto + "Opaco=False|ColoreOpaco=0|NCar=20|",
         "Proprietà Campo SottoConti Selezionato"},
        {"Riepilogo Imponibile IVA",
         "|IVA=22|x1=10|y1=20|" + fontTesto + "Opaco=False|ColoreOpaco=0|NCar=10|",
         "Proprietà Riepilogo Imponibile IVA Selezionato"},
        {"IdCarcassa",
         "|NCaratteri=(1,8)|x1=10|y1=20|" + fontTesto + "Opaco=False|ColoreOpaco=0|NCar=0|",
         "Proprietà Identificativo Carcassa Selezionato"},
        {"Codice a Barre",
         "|TipoCodice=EAN13|Campo=Codice|x1=10|y1=20|Carattere=MW6 UES|Altezza=20,00|Col=0|"
         "Angolo=0|Grassetto=False|Sottolineato=False|Barrato=False|Corsivo=False|NCar=13|",
         "Proprietà Codice a Barre Selezionato"},
        {"Array Etichette", "|NX=2|DX=100|NY=3|DY=50|", "Proprietà Array Etichette Selezionato"},
        {"Rigo DDTMac",
         "|Rigo=Quantità_001|x1=10|y1=20|" + fontCampo + "Opaco=False|ColoreOpaco=0|NCar=10|",
         "Proprietà Rigo DDTMac Selezionato"},
    };
}

TEST(ProprietaOggetto, OpenUnchangedAndOkGivesTheSameString) {
    QTemporaryDir dir;
    const QString immagine = dir.filePath("foto.png");
    // Writes a 4x4 image, so the Immagine specification names a file that exists.
    QImage(4, 4, QImage::Format_RGB32).save(immagine);
    for (const Giro& g : giri(immagine)) {
        SCOPED_TRACE(g.nome.toStdString());
        Lavoro f;
        // The registration gives the Campo Cliente dialog a field list that contains the object's
        // RagioneSociale.
        f.registra("Campo Cliente", {"", "RagioneSociale"});
        // A text placed first puts the object under test at index 1, which checks that
        // proprietaComando edits the index it is given.
        f.aggiungi("Testo", "|Testo=prima|");
        const int i = f.aggiungi(g.nome, g.spec);
        // One generic lambda accepts any dialog kind. One answer is queued per kind, and only the
        // kind that opens consumes its own.
        auto ok = [](auto&) { return true; };
        f.dialoghi().risposteLinea.push_back(ok);
        f.dialoghi().risposteSuperficie.push_back(ok);
        f.dialoghi().risposteTesto.push_back(ok);
        f.dialoghi().risposteCodBarre.push_back(ok);
        // The specification must come back character for character. Mixed formats such as "10" and
        // "10,000", and comma decimals, have to survive a dialog that was confirmed without
        // changes.
        EXPECT_TRUE(proprietaComando(f.j(), i));
        ASSERT_EQ(f.dialoghi().aperti, QStringList({g.caption}));
        EXPECT_EQ(f.comandi()[i]->StringaComando, g.spec);
        // After the dialog the object is left with an empty state.
        EXPECT_EQ(f.comandi()[i]->StatoComando, "");
        EXPECT_TRUE(f.prompter.shown().isEmpty());
    }
}

TEST(ProprietaOggetto, TheObjectOpenedIsTheObjectEdited) {
    Lavoro f;
    const QString spec =
        "|Campo=RagioneSociale|x1=10|y1=20|" + fontCampo + "Opaco=False|ColoreOpaco=0|NCar=20|";
    // Two identical objects, with only the first selected, test that the edit follows the given
    // index and not the selection.
    f.aggiungi("Campo Cliente", spec, true);
    const int secondo = f.aggiungi("Campo Cliente", spec);
    f.dialoghi().risposteTesto.push_back([](ValoriTesto& v) {
        v.Text3 = "55";
        return true;
    });
    // The list opens the second one: the first, although selected, stays.
    ASSERT_TRUE(proprietaComando(f.j(), secondo));
    EXPECT_EQ(f.comandi()[0]->StringaComando, spec);
    // In the text dialog Text3 carries X1, so "55" replaces x1=10 and leaves y1 alone.
    EXPECT_TRUE(f.comandi()[secondo]->StringaComando.contains("|x1=55|y1=20|"));
    EXPECT_EQ(f.comandi()[0]->StatoComando, "Selezionato");
    EXPECT_EQ(f.comandi()[secondo]->StatoComando, "");

    // Cancel leaves the string and gives the object back its state.
    const QString dopo = f.comandi()[0]->StringaComando;
    f.dialoghi().risposteTesto.push_back([](ValoriTesto& v) {
        v.Text3 = "99";
        return false;
    });
    Bstr n("Campo Cliente"), s(spec);
    // The single-object entry point called by name and specification goes to the selected first
    // object. The answer returns false, so the dialog is cancelled.
    EXPECT_EQ(f.j().avviaModifica_oneObjModelDis(&n.b, &s.b), com::S_OK);
    EXPECT_EQ(f.comandi()[0]->StringaComando, dopo);
    EXPECT_EQ(f.comandi()[0]->StatoComando, "Selezionato");
    // An index past the end of the collection returns false.
    EXPECT_FALSE(proprietaComando(f.j(), 17));
}

TEST(ProprietaOggetto, ARectangleKeepsFourCornersAndASurfaceThree) {
    // Each case removes the last vertex: a rectangle left with three corners and a surface left
    // with two are both rejected with a message. The specification stays as it was.
    const std::tuple<const char*, const char*, const char*> casi[] = {
        {"Rettangolo",
         "|x1=0,000|y1=50,000|x2=20,000|y2=50,000|x3=20,000|y3=70,000|x4=0,000|y4=70,000|"
         "Col=0|TipoCont=0|SpesCont=0|Campitura=7|ColCamp=0|",
         "Inserire le Coordinate di tutti e quattro i Vertici del Rettangolo"},
        {"Superficie",
         "|nVert=3|x1=1,000|y1=2,000|x2=3,000|y2=4,000|x3=5,000|y3=1,000|Col=0|TipoCont=0|"
         "SpesCont=0|Campitura=2|ColCamp=255|",
         "Inserire almeno 3 Vertici."},
    };
    for (const auto& [nome, spec, messaggio] : casi) {
        SCOPED_TRACE(nome);
        Lavoro f;
        const int i = f.aggiungi(nome, spec);
        f.dialoghi().risposteSuperficie.push_back([](ValoriSuperficie& v) {
            v.verticiX.removeLast();
            v.verticiY.removeLast();
            return true;
        });
        f.prompter.answerMessage();
        proprietaComando(f.j(), i);
        ASSERT_EQ(f.prompter.shown().size(), 1);
        EXPECT_EQ(f.prompter.shown()[0].text, messaggio);
        EXPECT_EQ(f.comandi()[i]->StringaComando, spec);
    }
}

TEST(ProprietaOggetto, ChangedValuesAreWritten) {
    Lavoro f;
    const int c = f.aggiungi(
        "Cerchio",
        "|x1=10,000|y1=20,000|x2=15,000|y2=20,000|Col=255|TipoCont=0|SpesCont=0,3|Campitura=6|"
        "ColCamp=65280|");
    const int r = f.aggiungi("Rigo DDTMac", "|Rigo=Peso_002|x1=10|y1=20|" + fontCampo +
                                                "Opaco=False|ColoreOpaco=0|NCar=10|");
    // The circle dialog shows centre and radius rather than two points. The radius 5 is x2 15
    // minus x1 10, and every number is padded to a width of 10 with three decimals.
    f.dialoghi().risposteSuperficie.push_back([](ValoriSuperficie& v) {
        EXPECT_EQ(v.verticiX, QStringList({"    10,000", "Raggio="}));
        EXPECT_EQ(v.verticiY, QStringList({"    20,000", "     5,000"}));
        // A radius of 8 is written back as x2 = 10 + 8 = 18,000, with y2 unchanged.
        v.verticiY[1] = "8";
        // Style index 0 is written as TipoCont=5; the dialog's style index and the stored TipoCont
        // are different numbers.
        v.stile = 0;
        return true;
    });
    // For this row field Combo1 holds the row name and Text8 the character count, so the expected
    // string differs only in Rigo= and NCar=.
    f.dialoghi().risposteTesto.push_back([](ValoriTesto& v) {
        EXPECT_EQ(v.Combo1, "Peso_002");
        v.Combo1 = "Quantità_001";
        v.Text8 = "12";
        return true;
    });
    proprietaComando(f.j(), c);
    proprietaComando(f.j(), r);
    EXPECT_EQ(f.comandi()[c]->StringaComando,
              "|x1=10,000|y1=20,000|x2=18,000|y2=20,000|Col=255|TipoCont=5|SpesCont=0,3|"
              "Campitura=6|ColCamp=65280|");
    EXPECT_EQ(f.comandi()[r]->NomeComando, "Rigo DDTMac");
    EXPECT_EQ(f.comandi()[r]->StringaComando,
              "|Rigo=Quantità_001|x1=10|y1=20|" + fontCampo + "Opaco=False|ColoreOpaco=0|NCar=12|");
}

// --- Properties of several objects -------------------------------------------------------------

TEST(ProprietaOggetti, FieldsOfDifferentFontsKeepThemAndTakeTheNewAngle) {
    Lavoro f;
    f.registra("Campo Cliente", {"", "RagioneSociale"});
    f.registra("Campo Cliente", {"", "Indirizzo"});  // registered twice: edited once
    // Three fields with the same type but different fonts, all selected, share one dialog.
    const QStringList font = {"Arial", "Courier New", "Times New Roman"};
    for (const QString& n : font)
        f.aggiungi("Campo Cliente",
                   "|Campo=RagioneSociale|x1=10|y1=20|Carattere=" + n +
                       "|Altezza=10,00|Col=0|Angolo=0|Grassetto=False|Sottolineato=False|"
                       "Barrato=False|Corsivo=False|Opaco=False|ColoreOpaco=0|NCar=20|",
                   true);
    // visto keeps the dialog's opening values, so the "varied" flags can be checked after it
    // closes.
    ValoriTesto visto;
    f.dialoghi().risposteTesto.push_back([&](ValoriTesto& v) {
        visto = v;
        v.Text2 = "30";
        return true;
    });
    proprietaSelezionati(f.j());
    EXPECT_EQ(f.dialoghi().aperti, QStringList({"Proprietà Campi Cliente Selezionati"}));
    // The fonts differ but the background does not, so only carattereVari is set.
    EXPECT_TRUE(visto.carattereVari);
    EXPECT_FALSE(visto.sfondoVari);
    // With fonts that differ, Text1 shows a prompt instead of a value, and position editing is
    // turned off.
    EXPECT_EQ(visto.Text1, "Click su carattere modifica impostazioni");
    EXPECT_FALSE(visto.posizioneAbilitata);
    // Text2 carries the angle: every field takes Angolo=30 but keeps its own Carattere.
    for (int i = 0; i < 3; ++i) {
        const QString& s = f.comandi()[i]->StringaComando;
        EXPECT_TRUE(s.contains("|Carattere=" + font[i] + "|")) << s.toStdString();
        EXPECT_TRUE(s.contains("|Angolo=30|")) << s.toStdString();
        EXPECT_TRUE(s.contains("|Opaco=False|ColoreOpaco=0|"));
    }
}

TEST(ProprietaOggetti, ExtendedTextsTakeLineSpacingAndNoAngle) {
    Lavoro f;
    for (const char* t : {"uno", "due"})
        f.aggiungi("Testo Esteso",
                   QString("|Testo=%1|x1=10|y1=20|Carattere=Arial|Altezza=10,00|Col=0|"
                           "Interlinea=5|Grassetto=False|Sottolineato=False|Barrato=False|"
                           "Corsivo=False|Opaco=False|ColoreOpaco=0|NCar=70|")
                       .arg(t),
                   true);
    // For extended texts Text2 carries the line spacing instead of an angle.
    f.dialoghi().risposteTesto.push_back([](ValoriTesto& v) {
        v.Text2 = "6";
        return true;
    });
    proprietaSelezionati(f.j());
    EXPECT_EQ(f.dialoghi().aperti, QStringList({"Proprietà Testi Estesi Selezionati"}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(f.comandi()[i]->StringaComando.contains("|Interlinea=6|"));
        // The specifications never had an Angolo field, and the multi-object dialog must not add
        // one.
        EXPECT_FALSE(f.comandi()[i]->StringaComando.contains("Angolo="));
    }
}

TEST(ProprietaOggetti, SurfacesWriteTheStyleAsLinesDo) {
    Lavoro f;
    for (const char* col : {"0", "255"})
        f.aggiungi("Superficie",
                   QString("|nVert=3|x1=1,000|y1=2,000|x2=3,000|y2=4,000|x3=5,000|y3=1,000|"
                           "Col=%1|TipoCont=2|SpesCont=0|Campitura=2|ColCamp=255|")
                       .arg(col),
                   true);
    // The colours differ, so coloreVari is set. Style 1 is then written as TipoCont=0, the same
    // mapping lines use.
    f.dialoghi().risposteSuperficie.push_back([](ValoriSuperficie& v) {
        EXPECT_TRUE(v.coloreVari);
        v.stile = 1;  // "Linea Continua"
        return true;
    });
    proprietaSelezionati(f.j());
    EXPECT_EQ(f.dialoghi().aperti, QStringList({"Proprietà Superfici Selezionate"}));
    // Each surface keeps its own Col, because only the style was changed.
    EXPECT_TRUE(f.comandi()[0]->StringaComando.contains("|Col=0|TipoCont=0|"));
    EXPECT_TRUE(f.comandi()[1]->StringaComando.contains("|Col=255|TipoCont=0|"));
}

TEST(ProprietaOggetti, ImagesTakeTheFirstSizeAndLeaveVariAlone) {
    Lavoro f;
    // The two images differ in x1 and L, so those fields open as "Vari", while y1 and H show the
    // shared values.
    f.aggiungi("Immagine", "|x1=10|y1=20|L=50|H=40|Percorso=a.png|", true);
    f.aggiungi("Immagine", "|x1=30|y1=20|L=60|H=40|Percorso=b.png|", true);
    ValoriTesto visto;
    f.dialoghi().risposteTesto.push_back([&](ValoriTesto& v) {
        visto = v;
        v.Text5 = "80";
        return true;
    });
    proprietaSelezionati(f.j());
    EXPECT_EQ(visto.Text3, "Vari");
    EXPECT_EQ(visto.Text4, "20");
    EXPECT_EQ(visto.Text5, "Vari");
    EXPECT_EQ(visto.Text6, "40");
    // Every field the dialog carried a value for is rewritten with three decimals, y1 and H
    // included even though unchanged. x1, left at "Vari", stays as each image had it.
    EXPECT_EQ(f.comandi()[0]->StringaComando, "|x1=10|y1=20,000|L=80,000|H=40,000|Percorso=a.png|");
    EXPECT_EQ(f.comandi()[1]->StringaComando, "|x1=30|y1=20,000|L=80,000|H=40,000|Percorso=b.png|");
}

TEST(ProprietaOggetti, EveryKindSelectedOpensOnceUnregisteredModelObjectsToo) {
    Lavoro f;
    // A line and two fields of a type never registered are selected. Each kind opens its own
    // dialog, in the order the kinds appear.
    f.aggiungi("Linea", "|x1=10|y1=10|x2=30|y2=10|Col=255|TipoCont=5|SpesCont=0,2|", true);
    f.aggiungi("Campo Bilancio",
               "|Campo=Totale|x1=10|y1=20|" + fontCampo + "Opaco=False|ColoreOpaco=0|NCar=20|",
               true);
    f.aggiungi("Campo Bilancio",
               "|Campo=Totale|x1=15|y1=20|" + fontCampo + "Opaco=False|ColoreOpaco=0|NCar=20|",
               true);
    // Cancelling the line dialog does not stop the dialog for the next kind.
    f.dialoghi().risposteLinea.push_back([](ValoriLinea&) { return false; });
    f.dialoghi().risposteTesto.push_back([](ValoriTesto& v) {
        // The two fields differ in x1, so Text3 opens as "Vari". Text8 sets the character count of
        // both, and x1 stays 15 on the second.
        EXPECT_EQ(v.Text3, "Vari");
        v.Text8 = "8";
        return true;
    });
    proprietaSelezionati(f.j());
    EXPECT_EQ(f.dialoghi().aperti,
              QStringList({"Proprietà Linea Selezionata", "Proprietà Campi Bilancio Selezionati"}));
    EXPECT_TRUE(f.comandi()[1]->StringaComando.endsWith("|NCar=8|"));
    EXPECT_TRUE(f.comandi()[2]->StringaComando.contains("|x1=15|"));
}

TEST(ProprietaOggetti, ComponentMembersApplyTheLastConfirmedDialog) {
    Lavoro f;
    const QString spec = "|Testo=a|x1=10|y1=20|" + fontTesto + "Opaco=False|ColoreOpaco=0|NCar=0|";
    Bstr n("Testo");
    // Nothing confirmed yet: nothing changes.
    f.aggiungi("Testo", spec, true);
    f.aggiungi("Testo", spec, true);
    // set_tipoOggetti applies the last confirmed multi-object values to selected objects of the
    // named kind. Before any dialog has been confirmed there are none, and nothing changes.
    EXPECT_EQ(f.j().set_tipoOggetti(&n.b), com::S_OK);
    EXPECT_EQ(f.comandi()[1]->StringaComando, spec);
    f.dialoghi().risposteTesto.push_back([](ValoriTesto& v) {
        v.Text2 = "15";
        return true;
    });
    proprietaSelezionati(f.j());
    // Confirming the multi-object dialog stores its values in proprietaConfermate for later calls.
    ASSERT_TRUE(f.j().proprietaConfermate.has_value());
    // A third text selected later takes the same values.
    f.aggiungi("Testo", spec, true);
    EXPECT_EQ(f.j().set_tipoOggetti(&n.b), com::S_OK);
    // The later call writes the stored angle of 15 into the newly selected third text.
    EXPECT_TRUE(f.comandi()[2]->StringaComando.contains("|Angolo=15|"));
    // A dialog for several objects does not make a whole specification.
    const QString primo = f.comandi()[0]->StringaComando;
    // set_tipoOggetto, the singular one, ignores values saved from a multi-object dialog and
    // leaves the first text as it was.
    EXPECT_EQ(f.j().set_tipoOggetto(&n.b), com::S_OK);
    EXPECT_EQ(f.comandi()[0]->StringaComando, primo);
    // One object's dialog rebuilds the first selected one.
    f.comandi()[0]->StatoComando.clear();
    f.comandi()[1]->StatoComando.clear();
    f.dialoghi().risposteTesto.push_back([](ValoriTesto& v) {
        v.Text1 = "nuovo";
        return true;
    });
    proprietaSelezionati(f.j());
    // Selecting text 1 again makes it the first selected object, so set_tipoOggetto rebuilds it
    // from the single-object dialog's values.
    f.comandi()[1]->StatoComando = "Selezionato";
    EXPECT_EQ(f.j().set_tipoOggetto(&n.b), com::S_OK);
    EXPECT_TRUE(f.comandi()[1]->StringaComando.startsWith("|Testo=nuovo|"));
}

TEST(ProprietaOggetti, ColumnsAndPrintDatesTakeTheirOwnFields) {
    Lavoro f;
    // The registered print-date formats become the dialog's combo list, and "Vari" is appended to
    // it when the selected dates differ.
    f.registra("Data Stampa", {"", "gg/mm/aaaa", "gg/mm/aa"});
    for (const char* x : {"20", "60"})
        f.aggiungi("Campo Colonna",
                   QString("|Campo=Descrizione|x1=%1|x2=50|Y=100|").arg(x) + fontCampo +
                       "Opaco=False|ColoreOpaco=0|DX=1|NCar=20|",
                   true);
    for (const char* formato : {"gg/mm/aaaa", "gg/mm/aa"})
        f.aggiungi("Data Stampa",
                   QString("|Testo=Data Stampa|x1=10|y1=20|Formato=%1|").arg(formato) + fontTesto +
                       "Opaco=False|ColoreOpaco=0|NCar=10|",
                   true);
    // Print dates come before column fields.
    f.dialoghi().risposteTesto.push_back([](ValoriTesto& v) {
        // The two dates use different formats, so Combo1 opens as "Vari". Choosing "gg/mm/aa"
        // writes Formato=gg/mm/aa to both dates.
        EXPECT_EQ(v.Combo1, "Vari");
        EXPECT_EQ(v.elencoCombo1, QStringList({"gg/mm/aaaa", "gg/mm/aa", "Vari"}));
        v.Combo1 = "gg/mm/aa";
        return true;
    });
    f.dialoghi().risposteTesto.push_back([](ValoriTesto& v) {
        EXPECT_EQ(v.Text3, "Vari");
        // For column fields Text7 carries the character count, where other text fields use Text8.
        v.Text7 = "12";
        return true;
    });
    proprietaSelezionati(f.j());
    // The dates' dialog opens before the columns' dialog even though the columns were added first,
    // so the order comes from the kind and not from the position on the page.
    EXPECT_EQ(f.dialoghi().aperti, QStringList({"Proprietà Data Stampa Selezionati",
                                                "Proprietà Campi Colonna Selezionati"}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(f.comandi()[i]->StringaComando.endsWith("|DX=1|NCar=12|"));
        EXPECT_TRUE(f.comandi()[i + 2]->StringaComando.contains("|Formato=gg/mm/aa|"));
    }
}

}  // namespace
