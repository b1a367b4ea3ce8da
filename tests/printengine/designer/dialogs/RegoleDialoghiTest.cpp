// What OK does in the designer's dialogs, without windows: the strings new
// objects are recorded with, the validation messages and questions, and the
// window-less stand-in the engine uses on the command line.

#include <gtest/gtest.h>

#include <QDate>
#include <QImage>
#include <QTemporaryDir>

#include "DeviceContext.h"
#include "DialoghiDesigner.h"
#include "Errore.h"
#include "Prompter.h"
#include "RegoleDialoghi.h"
#include "UPCEAN.h"
#include "clsModStampa.h"

using namespace velmora;
using platform::ScriptedPrompter;

namespace {

// Collects what one dialog confirmation does: a scripted prompter, plus a ContestoDialogo whose
// callbacks append to this object's own fields. The lambdas capture this, so a Registro must stay
// where it was built while its ctx is in use. A copy would keep calling back into the original.
// Each case builds a fresh one so every count starts at zero.
struct Registro {
    // The only prompter the dialogs see; messages, questions and beeps are read back from it after
    // each confirmation.
    ScriptedPrompter prompter;
    // One (name, specification) pair for each call to registra, in call order; a refused or
    // cancelled dialog leaves it empty.
    QList<std::pair<QString, QString>> registrati;
    // Counts redraw requests; it stays 0 when recording throws, so a redraw follows only a
    // successful record.
    int ridisegni = 0;
    ContestoDialogo ctx;

    Registro() {
        // Any prompt without a scripted answer becomes a gtest failure instead of blocking, so
        // cases that script nothing also prove that no message appears.
        prompter.setOnUnexpected([](const QString& w) { ADD_FAILURE() << w.toStdString(); });
        ctx.prompter = &prompter;
        // A printable area of 200 by 287; positions outside it bring up the out-of-area question,
        // e.g. X = -5 or Y = 300 > 287.
        ctx.larghezzaStampabile = 200;
        ctx.altezzaStampabile = 287;
        // Records instead of creating an object, so the tests compare the exact specification
        // strings.
        ctx.registra = [this](const QString& n, const QString& s) { registrati.append({n, s}); };
        ctx.ridisegna = [this] { ++ridisegni; };
    }
};

// Builds the values shared by every text case: position X=10 and Y=20, and a 12-point Arial font
// with the colour value 16711680. Each case then fills only the fields its kind needs.
ValoriTesto testo(const QString& caption) {
    ValoriTesto v;
    v.caption = caption;
    // Text3 and Text4 are the position: they come out as x1=10 and y1=20, and a bad Text3 is
    // refused as Pos. X.
    v.Text3 = QStringLiteral("10");
    v.Text4 = QStringLiteral("20");
    // The only flag set to true shows up as Grassetto=True in every expected text string.
    v.carattere = {QStringLiteral("Arial"), 12, true, false, false, false, 16711680};
    return v;
}

}  // namespace

// --- Text dialog: every insert caption -------------------------------------------------

struct CasoTesto {
    // The caption picks the kind of object and which checks confermaTesto runs.
    const char* caption;
    // Fills the fields that this caption's kind requires on top of testo().
    std::function<void(ValoriTesto&)> prepara;
    // The expected recorded name, which can differ from the caption, e.g. "Inserisci
    // Identificativo Carcassa" records as IdCarcassa.
    const char* nome;
    const char* specifica;
};

// For every insert caption, confermaTesto must close and report Inserito, record exactly one
// object under the expected name and string, redraw once and show no prompt.
TEST(InsertCaptions, EveryTextCaptionRecordsItsString) {
    // Shared font part of the expected strings: %1 is the colour, %2 and %3 a key and its value
    // (Angolo or Interlinea). A size of 12 is written as 12,00.
    const QString attr = QStringLiteral(
        "Carattere=Arial|Altezza=12,00|Col=%1|%2=%3|Grassetto=True|"
        "Sottolineato=False|Barrato=False|Corsivo=False|");
    // Most kinds write the colour with dot thousands separators; the column, customer and company
    // fields expect the plain form below.
    const QString raggr = QStringLiteral("16.711.680");
    const QString piano = QStringLiteral("16711680");
    // Defaults to Angolo=0; the extended text passes Interlinea and its line spacing instead.
    auto a = [&](const QString& col, const QString& k = QStringLiteral("Angolo"),
                 const QString& t2 = QStringLiteral("0")) { return attr.arg(col, k, t2); };
    // With opaco left unset the string records a transparent background and colour 0.
    const QString trasp = QStringLiteral("Opaco=False|ColoreOpaco=0|");

    // A real file is needed because image inserts refuse a path that does not exist.
    QTemporaryDir dir;
    const QString img = dir.filePath(QStringLiteral("logo.bmp"));
    QImage(4, 4, QImage::Format_RGB32).save(img);

    // Kept parallel with attese by index; the size check below catches a case added to only one
    // list.
    const std::vector<CasoTesto> casi = {
        {"Inserisci Testo", [](ValoriTesto& v) { v.Text1 = QStringLiteral("Fattura"); }, "Testo",
         nullptr},
        {"Inserisci Testo Esteso",
         [](ValoriTesto& v) {
             // Extended text reads Text9 and keeps its CR LF as is. Text2 becomes Interlinea=6 and
             // Text8 becomes NCar=30.
             v.Text9 = QStringLiteral("riga uno\r\nriga due");
             v.Text2 = QStringLiteral("6");
             v.Text8 = QStringLiteral("30");
         },
         "Testo Esteso", nullptr},
        {"Inserisci Data Stampa",
         [](ValoriTesto& v) {
             // Combo1 holds the date pattern, written as Formato=; Text8 gives NCar=10.
             v.Combo1 = QStringLiteral("gg/mm/aaaa");
             v.Text8 = QStringLiteral("10");
         },
         "Data Stampa", nullptr},
        {"Inserisci Campo Conti",
         [](ValoriTesto& v) {
             // Field and account number are joined with '#', giving Campo=Saldo#12.
             v.Combo4 = QStringLiteral("Saldo");
             v.txtNconto = QStringLiteral("12");
         },
         "Campo Conti", nullptr},
        {"Inserisci Campo SottoConti",
         [](ValoriTesto& v) {
             v.Combo4 = QStringLiteral("Saldo");
             v.txtNconto = QStringLiteral("12");
             // A sub-account adds a third part: Campo=Saldo#12#3.
             v.txtNsottoConto = QStringLiteral("3");
         },
         "Campo SottoConti", nullptr},
        {"Inserisci Riepilogo Imponibile IVA",
         [](ValoriTesto& v) { v.Combo2 = QStringLiteral("22"); }, "Riepilogo Imponibile IVA",
         nullptr},
        {"Inserisci Campo Colonna AttMac",
         [](ValoriTesto& v) {
             // The column field writes Text3 as x1, Text4 as x2, Text5 as Y, Text6 as DX and Text7
             // as NCar, so its string has no y1.
             v.Combo1 = QStringLiteral("Descrizione");
             v.Text3 = QStringLiteral("10");
             v.Text4 = QStringLiteral("60");
             v.Text5 = QStringLiteral("100");
             v.Text6 = QStringLiteral("1");
             v.Text7 = QStringLiteral("25");
         },
         "Campo Colonna AttMac", nullptr},
        {"Inserisci Identificativo Carcassa",
         [](ValoriTesto& v) { v.Text1 = QStringLiteral("3,5"); }, "IdCarcassa", nullptr},
        {"Inserisci Campo Clienti",
         [](ValoriTesto& v) { v.Combo1 = QStringLiteral("Ragione Sociale"); }, "Campo Cliente",
         nullptr},
        {"Inserisci Campo Azienda di Provenienza",
         [](ValoriTesto& v) { v.Combo1 = QStringLiteral("Nome"); }, "Campo Aziende di Provenienza",
         nullptr},
        {"Inserisci Immagine",
         [&](ValoriTesto& v) {
             // Text5 and Text6 become L=80 and H=40. An image string carries no font or background
             // part.
             v.Text1 = img;
             v.Text5 = QStringLiteral("80");
             v.Text6 = QStringLiteral("40");
         },
         "Immagine", nullptr},
        {"Inserisci Array Etichette",
         [](ValoriTesto& v) {
             // Text3..Text6 map to NX, DX, NY, DY in that order; the array string has no position
             // or font.
             v.Text3 = QStringLiteral("3");
             v.Text4 = QStringLiteral("70");
             v.Text5 = QStringLiteral("2");
             v.Text6 = QStringLiteral("40");
         },
         "Array Etichette", nullptr},
    };
    // Index i here is the exact string expected from casi[i].
    const QStringList attese = {
        QStringLiteral("|Testo=Fattura|x1=10|y1=20|") + a(raggr) + trasp +
            QStringLiteral("NCar=0|"),
        QStringLiteral("|Testo=riga uno\r\nriga due|x1=10|y1=20|") +
            a(raggr, QStringLiteral("Interlinea"), QStringLiteral("6")) + trasp +
            QStringLiteral("NCar=30|"),
        QStringLiteral("|Testo=Data Stampa|x1=10|y1=20|Formato=gg/mm/aaaa|") + a(raggr) + trasp +
            QStringLiteral("NCar=10|"),
        QStringLiteral("|Campo=Saldo#12|x1=10|y1=20|") + a(raggr) + trasp +
            QStringLiteral("NCar=20|"),
        QStringLiteral("|Campo=Saldo#12#3|x1=10|y1=20|") + a(raggr) + trasp +
            QStringLiteral("NCar=20|"),
        QStringLiteral("|IVA=22|x1=10|y1=20|") + a(raggr) + trasp + QStringLiteral("NCar=20|"),
        QStringLiteral("|Campo=Descrizione|x1=10|x2=60|Y=100|") + a(piano) + trasp +
            QStringLiteral("DX=1|NCar=25|"),
        QStringLiteral("|NCaratteri=(3,5)|x1=10|y1=20|") + a(raggr) + trasp +
            QStringLiteral("NCar=0|"),
        QStringLiteral("|Campo=Ragione Sociale|x1=10|y1=20|") + a(piano) + trasp +
            QStringLiteral("NCar=20|"),
        QStringLiteral("|Campo=Nome|x1=10|y1=20|") + a(piano) + trasp + QStringLiteral("NCar=20|"),
        QStringLiteral("|x1=10|y1=20|L=80|H=40|Percorso=") + img + QStringLiteral("|"),
        QStringLiteral("|NX=3|DX=70|NY=2|DY=40|"),
    };
    ASSERT_EQ(casi.size(), size_t(attese.size()));
    for (size_t i = 0; i < casi.size(); ++i) {
        // Labels any failure with the caption, since one loop covers every kind.
        SCOPED_TRACE(casi[i].caption);
        Registro r;
        // Converted from UTF-8 because several captions elsewhere carry accented letters.
        ValoriTesto v = testo(QString::fromUtf8(casi[i].caption));
        casi[i].prepara(v);
        ConfermaDialogo c = confermaTesto(r.ctx, v);
        EXPECT_TRUE(c.chiudi);
        EXPECT_EQ(c.esito.azione, EsitoDialogo::Inserito);
        ASSERT_EQ(r.registrati.size(), 1);
        EXPECT_EQ(r.registrati[0].first, QString::fromUtf8(casi[i].nome));
        EXPECT_EQ(r.registrati[0].second, attese[int(i)]);
        EXPECT_EQ(r.ridisegni, 1);
        // A valid insert inside the area shows no message, question or beep at all.
        EXPECT_TRUE(r.prompter.shown().isEmpty());
    }
}

// An opaque background is written as Opaco=True with its colour as a plain number.
// nomeCampoDocumento maps each document-field caption to its recorded name and gives an empty
// string for other captions.
TEST(InsertCaptions, OpaqueBackgroundAndDocumentFieldNames) {
    Registro r;
    ValoriTesto v = testo(QStringLiteral("Inserisci Testo"));
    v.Text1 = QStringLiteral("A");
    // Without opaco set, ColoreOpaco is written as 0 even if a colour was chosen; here both are
    // set.
    v.opaco = true;
    v.coloreOpaco = 65280;
    ASSERT_TRUE(confermaTesto(r.ctx, v).chiudi);
    EXPECT_TRUE(
        r.registrati[0].second.endsWith(QStringLiteral("|Opaco=True|ColoreOpaco=65280|NCar=0|")));

    const std::pair<const char*, const char*> nomi[] = {
        {"Inserisci Campo Documento", "Campo Documento"},
        {"Inserisci Campo Fornitori", "Campo Fornitore"},
        {"Inserisci Campo Prodotti Magazzino", "Campo Prodotto Magazzino"},
        {"Inserisci Campo Partita Ovi-Caprini", "Campo Partita Ovi-Caprini"},
        {"Inserisci Campo Bilancio", "Campo Bilancio"},
        {"Inserisci Testo", ""}};
    // "Inserisci Testo" maps to an empty name: it is not a document field.
    for (const auto& [c, n] : nomi)
        EXPECT_EQ(nomeCampoDocumento(QString::fromUtf8(c)), QString::fromUtf8(n)) << c;
}

// Properties and defaults captions close without recording. They hand back an action and a kind
// name in esito for the caller to apply. The action is set per caption: "Impostazioni Righe
// Selezionate" has a plural caption yet expects ProprietaOggetto.
TEST(InsertCaptions, PropertiesCaptionsNameTheKind) {
    const std::tuple<const char*, EsitoDialogo::Azione, const char*> casi[] = {
        {"Proprietà Testo Selezionato", EsitoDialogo::ProprietaOggetto, "Testo"},
        {"Proprietà Testi Estesi Selezionati", EsitoDialogo::ProprietaOggetti, "Testo Esteso"},
        {"Proprietà Data Stampa Selezionati", EsitoDialogo::ProprietaOggetti, "Data Stampa"},
        {"Proprietà Identificativo Carcassa Selezionato", EsitoDialogo::ProprietaOggetto,
         "IdCarcassa"},
        {"Proprietà Campi Cliente Selezionati", EsitoDialogo::ProprietaOggetti, "Campo Cliente"},
        {"Proprietà Campo Cliente Selezionato", EsitoDialogo::ProprietaOggetto, "Campo Cliente"},
        {"Proprietà Riepilogo Imposta x AliquotaIVA Selezionato", EsitoDialogo::ProprietaOggetto,
         "Riepilogo Imposta x AliquotaIVA"},
        {"Proprietà Impostazioni Righe Selezionate", EsitoDialogo::ProprietaOggetto,
         "Impostazioni Righe"},
        {"Proprietà Array Etichette Selezionato", EsitoDialogo::ProprietaOggetto,
         "Array Etichette"},
        {"Caratteristiche Generali Testo", EsitoDialogo::Predefiniti, ""},
    };
    for (const auto& [caption, azione, nome] : casi) {
        SCOPED_TRACE(caption);
        Registro r;
        ValoriTesto v = testo(QString::fromUtf8(caption));
        // Every field any kind checks gets a valid value, so each caption passes validation. "3,5"
        // is a valid character range, Text3..Text6 are array counts and distances above zero.
        v.Text1 = QStringLiteral("3,5");
        v.Text9 = QStringLiteral("x");
        v.Combo1 = QStringLiteral("Nome");
        v.Combo2 = QStringLiteral("22");
        v.Text3 = QStringLiteral("2");
        v.Text4 = QStringLiteral("10");
        v.Text5 = QStringLiteral("2");
        v.Text6 = QStringLiteral("10");
        ConfermaDialogo c = confermaTesto(r.ctx, v);
        EXPECT_TRUE(c.chiudi);
        EXPECT_EQ(c.esito.azione, azione);
        EXPECT_EQ(c.esito.nome, QString::fromUtf8(nome));
        // Nothing reaches registra for properties or defaults, only the returned esito.
        EXPECT_TRUE(r.registrati.isEmpty());
    }
}

// --- Text dialog: validation -------------------------------------------------------------

TEST(TextValidation, OutOfAreaQuestionNamesTheCaptionAndYesRecords) {
    // X = -5 lies left of the printable area, so a Yes/No question comes up. Yes records the value
    // exactly as typed.
    Registro r;
    ValoriTesto v = testo(QStringLiteral("Inserisci Testo"));
    v.Text1 = QStringLiteral("A");
    v.Text3 = QStringLiteral("-5");
    r.prompter.answerMessage(platform::vbYes);
    ConfermaDialogo c = confermaTesto(r.ctx, v);
    EXPECT_TRUE(c.chiudi);
    ASSERT_EQ(r.prompter.messages().size(), 1);
    // The question quotes the dialog caption after "Confermi Comando".
    EXPECT_EQ(r.prompter.messages()[0],
              QStringLiteral("Attenzione!\nLa posizione X è esterna all'area di stampa.\n"
                             "Confermi Comando Inserisci Testo??"));
    // Only the low three bits are compared: that is the button group of a message-box style.
    EXPECT_EQ(r.prompter.shown()[0].style & 7, platform::vbYesNo);
    ASSERT_EQ(r.registrati.size(), 1);
    // Confirming does not move the position into the area: x1 stays -5.
    EXPECT_TRUE(r.registrati[0].second.contains(QStringLiteral("|x1=-5|")));

    // Y = 300 exceeds the height 287. Answering No keeps the dialog open with Text4 as the field
    // to return to, and nothing is recorded.
    Registro no;
    v.Text3 = QStringLiteral("10");
    v.Text4 = QStringLiteral("300");
    no.prompter.answerMessage(platform::vbNo);
    c = confermaTesto(no.ctx, v);
    EXPECT_FALSE(c.chiudi);
    EXPECT_EQ(c.campo, QStringLiteral("Text4"));
    EXPECT_TRUE(no.prompter.messages()[0].contains(QStringLiteral("La posizione Y")));
    EXPECT_TRUE(no.registrati.isEmpty());
}

// One refused input: the message shown and the name of the control the dialog returns to.
struct CasoRifiuto {
    const char* caption;
    std::function<void(ValoriTesto&)> prepara;
    const char* messaggio;
    const char* campo;
};

// Each refusal shows exactly one message, keeps the dialog open, names the offending control and
// records nothing.
TEST(TextValidation, RefusalsNameTheFieldAndKeepTheDialogOpen) {
    const std::vector<CasoRifiuto> casi = {
        {"Inserisci Testo", [](ValoriTesto& v) { v.Text3 = QStringLiteral("abc"); },
         "Inserire Posizione Pos. X= con Formato numerico Corretto.", "Text3"},
        {"Inserisci Testo",
         [](ValoriTesto& v) {
             // Text1 is given a value so the missing text cannot be what is reported for this
             // case.
             v.Text2 = QStringLiteral("x");
             v.Text1 = QStringLiteral("a");
         },
         "Inserire Angolo Rotazione con Formato numerico Corretto.", "Text2"},
        {"Inserisci Testo", [](ValoriTesto& v) { v.Text1 = QStringLiteral("  "); },
         "Inserire Testo.", "Text1"},
        {"Inserisci Testo Esteso", [](ValoriTesto&) {}, "Inserire Testo.", "Text9"},
        {"Inserisci Testo", [](ValoriTesto& v) { v.Text1 = QStringLiteral("a|b"); },
         "Il carattere \"|\" non è ammesso.", "Text1"},
        {"Inserisci Testo Esteso", [](ValoriTesto& v) { v.Text9 = QStringLiteral("a|b"); },
         "Il carattere \"|\" non è ammesso.", "Text9"},
        {"Inserisci Campo Conti",
         [](ValoriTesto& v) {
             // A non-numeric account number is refused on txtNconto.
             v.Combo4 = QStringLiteral("S");
             v.txtNconto = QStringLiteral("x");
         },
         "Inserire Numero del Conto.", "txtNconto"},
        {"Inserisci Campo SottoConti",
         [](ValoriTesto& v) {
             v.Combo4 = QStringLiteral("S");
             // For sub-accounts an empty sub-account number is refused even when the account
             // number is valid.
             v.txtNsottoConto = QStringLiteral("");
         },
         "Inserire Numero del SottoConto.", "txtNsottoConto"},
        {"Inserisci Campo Documento", [](ValoriTesto&) {}, "Selezionare Campo Campo Documento",
         "Combo1"},
        {"Inserisci Campo Documento",
         [](ValoriTesto& v) {
             // The number of characters to print must be numeric and, in the next case, greater
             // than 0.
             v.Combo1 = QStringLiteral("N");
             v.Text8 = QStringLiteral("a");
         },
         "Inserire Numero Caratteri da Stampare per il campo selezionato con Formato numerico "
         "Corretto.",
         "Text8"},
        {"Inserisci Campo Documento",
         [](ValoriTesto& v) {
             v.Combo1 = QStringLiteral("N");
             v.Text8 = QStringLiteral("0");
         },
         "Il Numero di Caratteri da Stampare per il campo selezionato deve essere > 0.", "Text8"},
        {"Inserisci Immagine", [](ValoriTesto& v) { v.Text1 = QString(); },
         "Inserire Percorso completo File Immagine.", "Text1"},
        {"Inserisci Immagine", [](ValoriTesto& v) { v.Text1 = QStringLiteral("/nessuno/x.bmp"); },
         "Il File Immagine specificato, non esiste.", "Text1"},
        {"Inserisci Array Etichette",
         [](ValoriTesto& v) {
             // Zero labels across is refused on Text3 even though the other three values are
             // valid.
             v.Text3 = QStringLiteral("0");
             v.Text4 = QStringLiteral("1");
             v.Text5 = QStringLiteral("1");
             v.Text6 = QStringLiteral("1");
         },
         "Inserire N° Etichette in Orizzontale >0.", "Text3"},
        {"Inserisci Array Etichette",
         [](ValoriTesto& v) {
             // A non-numeric horizontal distance is refused on Text4 once NX is valid.
             v.Text3 = QStringLiteral("1");
             v.Text4 = QStringLiteral("q");
         },
         "Inserire distanza tra vertici Etichette in orizzontale con Formato numerico Corretto.",
         "Text4"},
        {"Inserisci Identificativo Carcassa",
         [](ValoriTesto& v) { v.Text1 = QStringLiteral("5,3"); },
         "Specificare Carattere Iniziale e Finale della Stringa da Estrarre dall'Identificativo "
         "carcassa (separati da virgola).\nInserire N° Carattere Finale Maggiore di N° Carattere "
         "Iniziale",
         "Text1"},
        {"Inserisci Identificativo Carcassa",
         [](ValoriTesto& v) { v.Text1 = QStringLiteral("35"); },
         "Specificare Carattere Iniziale e Finale della Stringa da Estrarre dall'Identificativo "
         "carcassa (separati da virgola).",
         "Text1"},
        {"Inserisci Campo Colonna",
         [](ValoriTesto& v) {
             // Left edge 50 is not below right edge 40. The message is built from tooltipText3 and
             // tooltipText4, so its wording follows those tooltips.
             v.Combo1 = QStringLiteral("D");
             v.Text3 = QStringLiteral("50");
             v.Text4 = QStringLiteral("40");
             v.Text5 = QStringLiteral("10");
             v.Text6 = QStringLiteral("1");
             v.Text7 = QStringLiteral("5");
             v.tooltipText3 = QStringLiteral("Bordo SX");
             v.tooltipText4 = QStringLiteral("Bordo DX");
         },
         "Bordo SX\n                    Deve essere Minore di\nBordo DX\n", "Text3"},
        {"Inserisci Campo Colonna",
         [](ValoriTesto& v) {
             // The edges are valid here, so the zero character count in Text7 is what gets
             // refused.
             v.Combo1 = QStringLiteral("D");
             v.Text3 = QStringLiteral("10");
             v.Text4 = QStringLiteral("40");
             v.Text5 = QStringLiteral("10");
             v.Text6 = QStringLiteral("1");
             v.Text7 = QStringLiteral("0");
         },
         "Il Numero di Caratteri del Campo da stampare deve essere > 0.", "Text7"},
        {"Inserisci Campo Colonna",
         [](ValoriTesto& v) {
             // 10 + 5 = 15 is not below 12, so the offset from the left edge runs past the right
             // edge and Text6 is refused.
             v.Combo1 = QStringLiteral("D");
             v.Text3 = QStringLiteral("10");
             v.Text4 = QStringLiteral("12");
             v.Text5 = QStringLiteral("10");
             v.Text6 = QStringLiteral("5");
             v.Text7 = QStringLiteral("3");
         },
         "Distanza 'Margine SX Pagina' / 'Bordo SX Colonna' (mm.)\nPIU'\nScostamento Dx (distanza "
         "tra Bordo Sx Colonna e punto in cui deve essere scritto il Campo)\nDeve essere Minore "
         "di\nDistanza 'Margine SX Pagina' / 'Bordo DX Colonna' (mm.)",
         "Text6"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.messaggio);
        Registro r;
        ValoriTesto v = testo(QString::fromUtf8(caso.caption));
        caso.prepara(v);
        // Scripts one reply, so the single expected message is answered instead of being reported
        // as unexpected.
        r.prompter.answerMessage();
        ConfermaDialogo c = confermaTesto(r.ctx, v);
        EXPECT_FALSE(c.chiudi);
        EXPECT_EQ(c.campo, QLatin1String(caso.campo));
        ASSERT_EQ(r.prompter.messages().size(), 1);
        EXPECT_EQ(r.prompter.messages()[0], QString::fromUtf8(caso.messaggio));
        EXPECT_TRUE(r.registrati.isEmpty());
    }
}

// "0,4" has a zero start. It is refused on Text1 with no message. Nothing is scripted, so any
// prompt would fail the test.
TEST(TextValidation, CarcassRangeZeroIsRefusedWithoutMessageAndImagesCheckedInProperties) {
    Registro r;
    ValoriTesto v = testo(QStringLiteral("Inserisci Identificativo Carcassa"));
    v.Text1 = QStringLiteral("0,4");
    ConfermaDialogo c = confermaTesto(r.ctx, v);
    EXPECT_FALSE(c.chiudi);
    EXPECT_EQ(c.campo, QStringLiteral("Text1"));
    EXPECT_TRUE(r.prompter.messages().isEmpty());

    // The kind, not how the caption ends, decides the checks.
    Registro p;
    // The properties caption of an image runs the same file-existence check as the insert caption,
    // without a beep.
    p.prompter.answerMessage();
    ValoriTesto img = testo(QStringLiteral("Proprietà Immagine Selezionata"));
    img.Text1 = QStringLiteral("/nessuno/x.bmp");
    c = confermaTesto(p.ctx, img);
    EXPECT_FALSE(c.chiudi);
    // value(0) yields an empty string when nothing was shown, so a missing message fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(p.prompter.messages().value(0),
              QStringLiteral("Il File Immagine specificato, non esiste."));
    EXPECT_EQ(p.prompter.beeps(), 0);

    Registro m;
    m.prompter.answerMessage();
    ValoriTesto molte = testo(QStringLiteral("Proprietà Immagini Selezionate"));
    // For several images a width of 0 is refused with its own message.
    molte.Text5 = QStringLiteral("0");
    c = confermaTesto(m.ctx, molte);
    EXPECT_FALSE(c.chiudi);
    EXPECT_EQ(m.prompter.messages().value(0), QStringLiteral("L deve essere maggiore di zero"));
}

// When registra throws an Errore, the dialog shows one message starting "Impossibile Procedere"
// and stays open. No redraw is requested.
TEST(TextValidation, ARecordingFailureKeepsTheDialogOpen) {
    Registro r;
    r.ctx.registra = [](const QString&, const QString&) { throw Errore(ErrIndice); };
    r.prompter.answerMessage();
    ValoriTesto v = testo(QStringLiteral("Inserisci Testo"));
    v.Text1 = QStringLiteral("A");
    ConfermaDialogo c = confermaTesto(r.ctx, v);
    EXPECT_FALSE(c.chiudi);
    ASSERT_EQ(r.prompter.messages().size(), 1);
    EXPECT_TRUE(r.prompter.messages()[0].startsWith(QStringLiteral("Impossibile Procedere\n")));
    EXPECT_EQ(r.ridisegni, 0);
}

// --- Line and surface dialogs -----------------------------------------------------------------

TEST(LineDialog, InsertStringsOfLinesArcsPolylinesAndGrid) {
    // Several line kinds are confirmed one after another on one set of values. Each appends its
    // own specification to the same Registro.
    Registro r;
    ValoriLinea v;
    v.colore = 255;
    // Style 2 is written as TipoCont=1. In the cases here styles 2 and 3 are written one lower and
    // style 0 as TipoCont=5.
    v.stile = 2;
    // Spaces around numbers are trimmed and the comma decimal is kept, giving SpesCont=0,5 and
    // x1=10.
    v.spessore = QStringLiteral(" 0,5 ");
    v.caption = QStringLiteral("Inserisci Linea");
    v.x1 = QStringLiteral(" 10 ");
    v.y1 = QStringLiteral("20");
    v.x2 = QStringLiteral("30,5");
    v.y2 = QStringLiteral("40");
    ASSERT_TRUE(confermaLinea(r.ctx, v).chiudi);
    // An arc writes the same four coordinates plus x3 and y3 for the intermediate point.
    v.caption = QStringLiteral("Inserisci Arco");
    v.x3 = QStringLiteral("5");
    v.y3 = QStringLiteral("6");
    ASSERT_TRUE(confermaLinea(r.ctx, v).chiudi);
    v.caption = QStringLiteral("Inserisci Polilinea");
    v.stile = 0;
    // Polyline vertices come from list entries built by voceVertice. They are written with nVert
    // and three decimals, e.g. 10,000.
    v.verticiX = {voceVertice(10), voceVertice(30)};
    v.verticiY = {voceVertice(20), voceVertice(40)};
    ASSERT_TRUE(confermaLinea(r.ctx, v).chiudi);
    v.caption = QStringLiteral("Inserisci Impostazioni Righe");
    // Rows per page, row height and the two grid flags are written as NRighexPagina, Altezza and
    // SI or NO. Vertical lines are left at their default here, which is written as SI.
    v.righe = QStringLiteral("20");
    v.altezza = QStringLiteral("7");
    v.lineeOrizzontali = false;
    v.stile = 3;
    ASSERT_TRUE(confermaLinea(r.ctx, v).chiudi);
    ASSERT_EQ(r.registrati.size(), 4);
    EXPECT_EQ(r.registrati[0], std::make_pair(QStringLiteral("Linea"),
                                              QStringLiteral("|x1=10|y1=20|x2=30,5|y2=40|Col=255|"
                                                             "TipoCont=1|SpesCont=0,5|")));
    EXPECT_EQ(
        r.registrati[1].second,
        QStringLiteral("|x1=10|y1=20|x2=30,5|y2=40|x3=5|y3=6|Col=255|TipoCont=1|SpesCont=0,5|"));
    EXPECT_EQ(r.registrati[2],
              std::make_pair(QStringLiteral("Polilinea"),
                             QStringLiteral("|nVert=2|x1=10,000|y1=20,000|x2=30,000|"
                                            "y2=40,000|Col=255|TipoCont=5|SpesCont=0,5|")));
    EXPECT_EQ(r.registrati[3],
              std::make_pair(QStringLiteral("Impostazioni Righe"),
                             QStringLiteral("|NRighexPagina=20|Altezza=7|Linee Verticali=SI|Linee "
                                            "Orizzontali=NO|Col=255|TipoCont=2|SpesCont=0,5|")));
    // A vertex entry is right-aligned in ten characters with three comma decimals: four spaces and
    // then 10,000.
    EXPECT_EQ(voceVertice(10), QStringLiteral("    10,000"));
}

struct CasoLinea {
    const char* caption;
    std::function<void(ValoriLinea&)> prepara;
    const char* messaggio;  // nullptr: accepted
    const char* campo;
};

// Checks a refusal in each line mode: one message, one beep, the control to return to, and nothing
// recorded.
TEST(LineDialog, ValidationInEveryMode) {
    const std::vector<CasoLinea> casi = {
        {"Inserisci Linea", [](ValoriLinea& v) { v.spessore = QStringLiteral("a"); },
         "Inserire Spessore con Formato Numerico Corretto", "Text1"},
        {"Caratteristiche Generali Linee, Polilinee, Archi",
         [](ValoriLinea& v) { v.spessore = QStringLiteral("-1"); }, "Inserire Spessore > zero.",
         "Text1"},
        {"Proprietà Linee Selezionate", [](ValoriLinea& v) { v.spessore = QStringLiteral("x"); },
         "Inserire Spessore con Formato Numerico Corretto", "Text1"},
        {"Proprietà Linea Selezionata", [](ValoriLinea& v) { v.x2 = QStringLiteral("?"); },
         "Inserire Ascissa X2 Punto Finale con Formato Numerico Corretto", "Text2"},
        {"Inserisci Arco", [](ValoriLinea& v) { v.y3 = QString(); },
         "Inserire Ordinata Y3 Punto Intermedio con Formato Numerico Corretto", "Text8"},
        {"Inserisci Polilinea",
         [](ValoriLinea& v) {
             // A single vertex is refused with an empty control name, since no one control holds
             // the vertex count.
             v.verticiX = {voceVertice(1)};
             v.verticiY = {voceVertice(1)};
         },
         "Inserire almeno 2 Vertici.", ""},
        {"Inserisci Impostazioni Righe", [](ValoriLinea& v) { v.altezza = QStringLiteral("0"); },
         "Inserire Altezza Righe > zero.", "Text12"},
        {"Inserisci Impostazioni Righe", [](ValoriLinea& v) { v.altezza = QStringLiteral("a"); },
         "Inserire Altezza Righe con Formato Numerico Corretto", "Text12"},
        {"Inserisci Impostazioni Righe", [](ValoriLinea& v) { v.righe = QStringLiteral("0"); },
         "Inserire Almeno 1 Riga", "Text13"},
        {"Proprietà Impostazioni Righe Selezionate",
         [](ValoriLinea& v) { v.righe = QStringLiteral("x"); },
         "Inserire N° Righe x Pagina con Formato Numerico Corretto", "Text13"},
        {"Inserisci Linea", [](ValoriLinea& v) { v.x1 = QStringLiteral("1|2"); },
         "Inserire Ascissa X1 Punto Iniziale con Formato Numerico Corretto", "Text5"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.caption) + " / " + caso.messaggio);
        Registro r;
        ValoriLinea v;
        v.caption = QString::fromUtf8(caso.caption);
        // Every coordinate and two vertices start valid, so only the field changed by prepara can
        // be refused.
        v.x1 = v.y1 = v.x2 = v.y2 = v.x3 = v.y3 = QStringLiteral("1");
        v.verticiX = v.verticiY = {voceVertice(1), voceVertice(2)};
        caso.prepara(v);
        r.prompter.answerMessage();
        ConfermaDialogo c = confermaLinea(r.ctx, v);
        EXPECT_FALSE(c.chiudi);
        EXPECT_EQ(c.campo, QLatin1String(caso.campo));
        EXPECT_EQ(r.prompter.messages(), QStringList{QString::fromUtf8(caso.messaggio)});
        // The line dialog beeps once with each refusal, unlike the image properties check above.
        EXPECT_EQ(r.prompter.beeps(), 1);
        EXPECT_TRUE(r.registrati.isEmpty());
    }
}

// An empty thickness stays empty for several lines, which leaves their thickness as it is. For a
// single arc it becomes "0". Both close with no prompt.
TEST(LineDialog, EmptyThicknessIsZeroForOneAndUnchangedForSeveral) {
    Registro r;
    ValoriLinea v;
    v.caption = QStringLiteral("Proprietà Linee Selezionate");
    v.spessore = QString();
    ConfermaDialogo c = confermaLinea(r.ctx, v);
    EXPECT_TRUE(c.chiudi);
    EXPECT_EQ(c.esito.azione, EsitoDialogo::ProprietaOggetti);
    EXPECT_EQ(c.esito.nome, QStringLiteral("Linea"));
    EXPECT_TRUE(v.spessore.isEmpty());

    v.caption = QStringLiteral("Proprietà Arco Selezionato");
    // A single arc also checks its coordinates, so all six are made valid first.
    v.x1 = v.y1 = v.x2 = v.y2 = v.x3 = v.y3 = QStringLiteral("1");
    c = confermaLinea(r.ctx, v);
    EXPECT_EQ(c.esito.azione, EsitoDialogo::ProprietaOggetto);
    EXPECT_EQ(c.esito.nome, QStringLiteral("Arco"));
    EXPECT_EQ(v.spessore, QStringLiteral("0"));
    EXPECT_TRUE(r.prompter.shown().isEmpty());
}

// Surface kinds are confirmed one after another on the same values, so fields set in one step
// carry into the next.
TEST(SurfaceDialog, InsertStringsAndFills) {
    Registro r;
    ValoriSuperficie v;
    v.colore = 255;
    v.stile = 1;
    v.spessore = QStringLiteral("0,3");
    v.caption = QStringLiteral("Inserisci Rettangolo");
    // A fill of -1 is written as Campitura=7 with ColCamp=0. Style 1 is written as TipoCont=0.
    v.campitura = -1;
    v.verticiX = {voceVertice(0), voceVertice(10), voceVertice(10), voceVertice(0)};
    v.verticiY = {voceVertice(0), voceVertice(0), voceVertice(5), voceVertice(5)};
    ASSERT_TRUE(confermaSuperficie(r.ctx, v).chiudi);
    EXPECT_EQ(r.registrati.last().second,
              QStringLiteral("|x1=0,000|y1=0,000|x2=10,000|y2=0,000|x3=10,000|y3=5,000|x4=0,000|"
                             "y4=5,000|Col=255|TipoCont=0|SpesCont=0,3|Campitura=7|ColCamp=0|"));
    // The picture fill is not one of a rectangle's: it is written transparent.
    v.campitura = 8;
    ASSERT_TRUE(confermaSuperficie(r.ctx, v).chiudi);
    EXPECT_TRUE(r.registrati.last().second.endsWith(QStringLiteral("|Campitura=7|ColCamp=0|")));

    v.caption = QStringLiteral("Inserisci Cerchio");
    v.campitura = 6;
    v.coloreCampitura = 65280;
    // For a circle the second X entry is the "Raggio=" label and the second Y entry the radius.
    // Centre (10, 20) with radius 5 is written as x2 = 10 + 5 = 15 and y2 = 20.
    v.verticiX = {voceVertice(10), QStringLiteral("Raggio=")};
    v.verticiY = {voceVertice(20), voceVertice(5)};
    ASSERT_TRUE(confermaSuperficie(r.ctx, v).chiudi);
    EXPECT_EQ(r.registrati.last(),
              std::make_pair(QStringLiteral("Cerchio"),
                             QStringLiteral("|x1=10,000|y1=20,000|x2=15,000|y2=20,000|Col=255|"
                                            "TipoCont=0|SpesCont=0,3|Campitura=6|ColCamp=65280|")));

    // A real BMP with an upper-case extension, so the picture fill can load it.
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("trama.BMP"));
    QImage(8, 8, QImage::Format_RGB32).save(bmp, "BMP");
    v.caption = QStringLiteral("Inserisci Superficie");
    v.campitura = 8;
    v.percorsoImmagine = bmp;
    v.verticiX = {voceVertice(1), voceVertice(2), voceVertice(3)};
    v.verticiY = {voceVertice(4), voceVertice(5), voceVertice(6)};
    // A surface with a picture fill gets a non-zero brush handle whose bitmap is not null. The
    // handle is appended to the string as hBrush=.
    ASSERT_TRUE(confermaSuperficie(r.ctx, v).chiudi);
    ASSERT_NE(v.hBrush, 0);
    EXPECT_FALSE(gdi::bitmap(v.hBrush).isNull());
    EXPECT_EQ(r.registrati.last().second,
              QStringLiteral("|nVert=3|x1=1,000|y1=4,000|x2=2,000|y2=5,000|x3=3,000|y3=6,000|"
                             "Col=255|TipoCont=0|SpesCont=0,3|Campitura=8|ColCamp=65280||"
                             "Campitura=7|ColCamp=0|hBrush=") +
                  QString::number(v.hBrush) + QStringLiteral("|"));
    EXPECT_TRUE(r.prompter.shown().isEmpty());
}

// Each surface refusal shows exactly one message and records nothing.
TEST(SurfaceDialog, Validation) {
    const std::tuple<const char*, std::function<void(ValoriSuperficie&)>, const char*> casi[] = {
        {"Inserisci Superficie", [](ValoriSuperficie& v) { v.spessore = QStringLiteral("a"); },
         "Inserire Spessore Contorno, con Formato Numerico Corretto"},
        {"Caratteristiche Generali Superfici, Rettangoli, Cerchi",
         [](ValoriSuperficie& v) { v.spessore = QStringLiteral("-0,1"); },
         "Inserire Spessore Contorno > zero."},
        {"Inserisci Rettangolo",
         [](ValoriSuperficie& v) {
             // Removing a vertex leaves three, which a rectangle refuses; adding a fifth in a
             // later case is refused the same way.
             v.verticiX.removeLast();
             v.verticiY.removeLast();
         },
         "Inserire le Coordinate di tutti e quattro i Vertici del Rettangolo"},
        {"Inserisci Superficie",
         [](ValoriSuperficie& v) {
             v.verticiX = {voceVertice(1), voceVertice(2)};
             v.verticiY = {voceVertice(1), voceVertice(2)};
         },
         "Inserire almeno 3 Vertici."},
        {"Proprietà Rettangolo Selezionato",
         [](ValoriSuperficie& v) {
             v.verticiX << voceVertice(9);
             v.verticiY << voceVertice(9);
         },
         "Inserire le Coordinate di tutti e quattro i Vertici del Rettangolo"},
        {"Proprietà Cerchio Selezionato",
         [](ValoriSuperficie& v) {
             // A radius of 0 is refused for a circle.
             v.verticiX = {voceVertice(1), QStringLiteral("Raggio=")};
             v.verticiY = {voceVertice(1), voceVertice(0)};
         },
         "Inserire valore Raggio > 0"},
        {"Inserisci Superficie", [](ValoriSuperficie& v) { v.campitura = 8; },
         "Selezionare il File Immagine della Campitura."},
    };
    for (const auto& [caption, prepara, messaggio] : casi) {
        SCOPED_TRACE(messaggio);
        Registro r;
        ValoriSuperficie v;
        v.caption = QString::fromUtf8(caption);
        // Four valid vertices by default, so rectangles pass and only the prepared change can
        // fail.
        v.verticiX = v.verticiY = {voceVertice(1), voceVertice(2), voceVertice(3), voceVertice(4)};
        prepara(v);
        r.prompter.answerMessage();
        EXPECT_FALSE(confermaSuperficie(r.ctx, v).chiudi);
        EXPECT_EQ(r.prompter.messages(), QStringList{QString::fromUtf8(messaggio)});
        EXPECT_TRUE(r.registrati.isEmpty());
    }
}

// --- Barcodes ------------------------------------------------------------------------------------

TEST(BarcodeDialog, InsertStringValidationAndSample) {
    // A barcode records its type, field, position and font. A size of 20.5 is written as
    // Altezza=20,50.
    Registro r;
    ValoriCodBarre v;
    v.Combo2 = QStringLiteral("EAN13");
    v.Combo1 = QStringLiteral("Codice");
    v.Text3 = QStringLiteral("10");
    v.Text4 = QStringLiteral("20");
    v.carattere = {QStringLiteral("MW6 UES"), 20.5, false, false, false, false, 0};
    ASSERT_TRUE(confermaCodBarre(r.ctx, v).chiudi);
    EXPECT_EQ(
        r.registrati.last(),
        std::make_pair(QStringLiteral("Codice a Barre"),
                       QStringLiteral("|TipoCodice=EAN13|Campo=Codice|x1=10|y1=20|Carattere=MW6 "
                                      "UES|Altezza=20,50|Col=0|Angolo=0|Grassetto=False|"
                                      "Sottolineato=False|Barrato=False|Corsivo=False|NCar=50|")));

    // Each refusal is tried on a copy of the accepted values, so exactly one field is wrong in
    // each case.
    const std::tuple<std::function<void(ValoriCodBarre&)>, const char*, const char*> casi[] = {
        {[](ValoriCodBarre& v) { v.Text3 = QStringLiteral("a"); },
         "Inserire Posizione X con Formato numerico Corretto.", "Text3"},
        {[](ValoriCodBarre& v) { v.Text2 = QStringLiteral("a"); },
         "Inserire Angolo con Formato numerico Corretto.", "Text2"},
        {[](ValoriCodBarre& v) { v.Text8 = QStringLiteral("0"); },
         "Il Numero di Caratteri da Stampare per il campo selezionato deve essere > 0.", "Text8"},
        {[](ValoriCodBarre& v) { v.Combo1.clear(); }, "Selezionare Campo.", "Combo1"},
    };
    for (const auto& [prepara, messaggio, campo] : casi) {
        Registro q;
        ValoriCodBarre w = v;
        prepara(w);
        q.prompter.answerMessage();
        ConfermaDialogo c = confermaCodBarre(q.ctx, w);
        EXPECT_FALSE(c.chiudi);
        EXPECT_EQ(c.campo, QLatin1String(campo));
        EXPECT_EQ(q.prompter.messages(), QStringList{QString::fromUtf8(messaggio)});
    }
    // With type EAN13 the preview is the EAN13 encoding of the digits, which differs from the
    // digits themselves. With a blank type the digits come back unchanged.
    EXPECT_EQ(campioneCodBarre(QStringLiteral("EAN13"), QStringLiteral("123456789012")),
              UPCEAN::CodificaEAN13(QStringLiteral("123456789012")));
    EXPECT_NE(campioneCodBarre(QStringLiteral("EAN13"), QStringLiteral("123456789012")),
              QStringLiteral("123456789012"));
    EXPECT_EQ(campioneCodBarre(QStringLiteral(" "), QStringLiteral("123456789012")),
              QStringLiteral("123456789012"));
}

// --- Previews ------------------------------------------------------------------------------------

TEST(Previews, DatePatternsCarcassMarksAndFontLine) {
    // Pattern tokens map to Qt's: gg to dd, mm to MM, aaaa to yyyy, aa to yy, mmmm to MMMM, and nn
    // to mm for minutes. Upper case is accepted as well.
    EXPECT_EQ(formatoDataQt(QStringLiteral("gg/mm/aaaa")), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(formatoDataQt(QStringLiteral("GG-MM-AA")), QStringLiteral("dd-MM-yy"));
    EXPECT_EQ(formatoDataQt(QStringLiteral("gg mmmm aaaa hh.nn")),
              QStringLiteral("dd MMMM yyyy hh.mm"));
    const QDate d(2024, 3, 7);
    // Day and month come out zero-padded, e.g. 07/03.
    EXPECT_EQ(d.toString(formatoDataQt(QStringLiteral("gg/mm/aaaa"))),
              QStringLiteral("07/03/2024"));
    // Text that is not a token, such as "x", passes through unchanged.
    EXPECT_EQ(d.toString(formatoDataQt(QStringLiteral("gg x mm"))), QStringLiteral("07 x 03"));

    const QString tip = QStringLiteral("suggerimento");
    // Previews against the sample identifier 12345678. "3,5" extracts characters 3 to 5, giving
    // 345, and "1,8" all eight. Invalid ranges return a hint. A value without a comma returns the
    // given tooltip unchanged.
    const std::pair<const char*, const char*> carcasse[] = {
        {"35", "suggerimento"},
        {"3,5", "Da Identificativo Carcassa = 12345678 -> ESTRAI 345"},
        {"1,8", "Da Identificativo Carcassa = 12345678 -> ESTRAI 12345678"},
        {"5,3", "Inserire N° Carattere Finale Maggiore di N° Carattere Iniziale"},
        {"0,4", "Inserire N° Carattere Iniziale"},
        {"2,0", "Inserire N° Carattere Finale"},  // b < a first, then b = 0 replaces it
        {"1,999999", "Inserire N° Carattere Finale minore di 8"},
    };
    for (const auto& [t, atteso] : carcasse)
        EXPECT_EQ(campioneCarcassa(QString::fromUtf8(t), tip), QString::fromUtf8(atteso)) << t;
    // As with "1,999999" above, an end past the eighth character of the sample is not a valid
    // range.
    EXPECT_TRUE(intervalloCarcassaValido(QStringLiteral("3,5")));
    EXPECT_FALSE(intervalloCarcassaValido(QStringLiteral("3,9")));

    // Sizes keep a comma decimal (10,5) and whole sizes have none (12). With no style flags set
    // the line ends in "Normale".
    EXPECT_EQ(descrizioneCarattere({QStringLiteral("Arial"), 10.5}),
              QStringLiteral("Arial 10,5 Pt.  - Normale"));
    // All four flags set gives the fixed order Grassetto, Corsivo, Barrato, Sottolineato.
    EXPECT_EQ(descrizioneCarattere({QStringLiteral("Arial"), 12, true, true, true, true}),
              QStringLiteral("Arial 12 Pt.  - Grassetto - Corsivo - Barrato - Sottolineato"));
}

// --- The window-less stand-in
// -----------------------------------------------------------------------

TEST(WindowlessDialogs, AnswerAsScriptedAndRecordThroughTheSameRules) {
    // Each dialog kind takes its answers from its own queue, in order. An empty queue cancels, and
    // every request is logged in aperti.
    DialoghiSenzaFinestra d;
    Registro r;
    ValoriTesto v = testo(QStringLiteral("Inserisci Testo"));
    // No answer: cancelled.
    EXPECT_EQ(d.tipoTesto(r.ctx, v).azione, EsitoDialogo::Annullato);
    // An answer edits the values and returns true to confirm. The result then goes through the
    // same validation and recording as a real dialog.
    d.risposteTesto.push_back([](ValoriTesto& t) {
        t.Text1 = QStringLiteral("Ciao");
        return true;
    });
    // Returning false cancels without validating or recording.
    d.risposteTesto.push_back([](ValoriTesto&) { return false; });
    EsitoDialogo e = d.tipoTesto(r.ctx, v);
    EXPECT_EQ(e.azione, EsitoDialogo::Inserito);
    EXPECT_EQ(e.nome, QStringLiteral("Testo"));
    EXPECT_TRUE(e.specifica.startsWith(QStringLiteral("|Testo=Ciao|x1=10|")));
    EXPECT_EQ(d.tipoTesto(r.ctx, v).azione, EsitoDialogo::Annullato);
    // Only the confirmed answer recorded; both cancelled calls left nothing.
    ASSERT_EQ(r.registrati.size(), 1);
    // A refusal cancels: nobody can correct the value.
    ValoriLinea l;
    l.caption = QStringLiteral("Inserisci Linea");
    // A refused answer shows its message once and then cancels, since no one can correct the
    // value.
    r.prompter.answerMessage();
    d.risposteLinea.push_back([](ValoriLinea& x) {
        x.spessore = QStringLiteral("q");
        return true;
    });
    EXPECT_EQ(d.tipoLinea(r.ctx, l).azione, EsitoDialogo::Annullato);
    EXPECT_EQ(r.prompter.messages(),
              QStringList{QStringLiteral("Inserire Spessore con Formato Numerico Corretto")});
    // Every request is logged by caption, including the first text call that had no answer.
    EXPECT_EQ(d.aperti,
              (QStringList{QStringLiteral("Inserisci Testo"), QStringLiteral("Inserisci Testo"),
                           QStringLiteral("Inserisci Testo"), QStringLiteral("Inserisci Linea")}));
}

// A job in preview mode supplies dialogs that need no window. Confirming a barcode through them
// adds a command to the current page.
TEST(WindowlessDialogs, AJobWithoutWindowsHasThemAndRecordsOnItsPage) {
    ScriptedPrompter prompter;
    clsModStampa::Servizi s;
    s.prompter = &prompter;
    // The job is created with new and ended with Release at the end of the test.
    auto* job = new clsModStampa(s);
    job->setAnteprima(true);
    auto* senza = dynamic_cast<DialoghiSenzaFinestra*>(&job->dialoghi());
    ASSERT_NE(senza, nullptr);
    // Combo1 must be set, because an empty field is refused as "Selezionare Campo.".
    senza->risposteCodBarre.push_back([](ValoriCodBarre& b) {
        b.Combo1 = QStringLiteral("Codice");
        return true;
    });
    ContestoDialogo ctx;
    ctx.prompter = &prompter;
    // Routes recording into the job. A false return becomes an Errore, which the dialog treats as
    // a failed recording and keeps itself open.
    ctx.registra = [job](const QString& n, const QString& sp) {
        if (!job->AggiungiClasseComando(n, sp)) throw Errore(ErrOggetto);
    };
    // Starts from default values; the scripted answer supplies the one required field.
    ValoriCodBarre b;
    EXPECT_EQ(job->dialoghi().tipoCodBarre(ctx, b).azione, EsitoDialogo::Inserito);
    ASSERT_TRUE(job->PaginaCorrente());
    ASSERT_EQ(job->PaginaCorrente()->Comandi().size(), 1);
    // The command takes the recorded name, here "Codice a Barre".
    EXPECT_EQ(job->PaginaCorrente()->Comandi()[0]->NomeComando, QStringLiteral("Codice a Barre"));
    job->Release();
}

// --- Filling for the selected objects ----------------------------------------------------------

TEST(FillFromSelection, SharedValuesVariAndSingleObjectCoordinates) {
    // Three selected lines fill one set of values. Differing Col sets coloreVari, the shared
    // TipoCont=1 fills stile 2, and the caption turns plural.
    ValoriLinea v;
    riempiLinea(QStringLiteral("Linea"),
                {QStringLiteral("|x1=1|y1=2|x2=3|y2=4|Col=255|TipoCont=1|SpesCont=0,5|"),
                 QStringLiteral("|x1=5|y1=6|x2=7|y2=8|Col=0|TipoCont=1|SpesCont=0,5|"),
                 QStringLiteral("|x1=5|y1=6|x2=7|y2=8|Col=255|TipoCont=1|SpesCont=0,5|")},
                v);
    EXPECT_EQ(v.caption, QStringLiteral("Proprietà Linee Selezionate"));
    EXPECT_TRUE(v.coloreVari);
    EXPECT_FALSE(v.stileVari);
    EXPECT_EQ(v.stile, 2);
    EXPECT_EQ(v.spessore, QStringLiteral("0,5"));

    ValoriLinea t;
    // One line gives the singular caption and its own coordinates. A dotted colour "16.711.680" is
    // read as 16711680.
    riempiLinea(QStringLiteral("Linea"),
                {QStringLiteral("|x1=1|y1=2|x2=3|y2=4|Col=16.711.680|TipoCont=5|SpesCont=0|")}, t);
    EXPECT_EQ(t.caption, QStringLiteral("Proprietà Linea Selezionata"));
    // TipoCont=5 is read back as style 0, the reverse of the insert mapping above.
    EXPECT_EQ(t.stile, 0) << "TipoCont=5 marks Trasparente";
    EXPECT_EQ(t.colore, 16711680u);
    EXPECT_EQ(t.x2, QStringLiteral("3"));
    Registro r;
    // The filled single line confirms as properties of one object.
    ConfermaDialogo c = confermaLinea(r.ctx, t);
    EXPECT_EQ(c.esito.azione, EsitoDialogo::ProprietaOggetto);
    // Rewriting a single line's values writes the colour without dots.
    EXPECT_EQ(specificaLinea(t, TipoOggettoLinea::Linea),
              QStringLiteral("|x1=1|y1=2|x2=3|y2=4|Col=16711680|TipoCont=5|SpesCont=0|"));

    ValoriLinea p;
    riempiLinea(
        QStringLiteral("Polilinea"),
        {QStringLiteral("|nVert=2|x1=10,000|y1=20,000|x2=30,5|y2=40|Col=0|TipoCont=0|SpesCont=1|")},
        p);
    // Polyline vertices are reformatted for the list, e.g. 30,5 becomes "    30,500".
    EXPECT_EQ(p.verticiX,
              (QStringList{QStringLiteral("    10,000"), QStringLiteral("    30,500")}));

    ValoriSuperficie s;
    // A circle's x2 = 15 with x1 = 10 turns back into radius 5 under the "Raggio=" label.
    // specificaSuperficie then rebuilds x2 = 15 with three decimals.
    riempiSuperficie(
        QStringLiteral("Cerchio"),
        {QStringLiteral("|x1=10|y1=20|x2=15|y2=20|Col=0|TipoCont=0|SpesCont=0|Campitura=6|"
                        "ColCamp=255|")},
        s);
    EXPECT_EQ(s.caption, QStringLiteral("Proprietà Cerchio Selezionato"));
    EXPECT_EQ(s.verticiX, (QStringList{QStringLiteral("    10,000"), QStringLiteral("Raggio=")}));
    EXPECT_EQ(s.verticiY,
              (QStringList{QStringLiteral("    20,000"), QStringLiteral("     5,000")}));
    EXPECT_EQ(s.campitura, 6);
    EXPECT_EQ(specificaSuperficie(s, TipoOggettoSuperficie::Cerchio),
              QStringLiteral("|x1=10,000|y1=20,000|x2=15,000|y2=20,000|Col=0|TipoCont=0|SpesCont=0|"
                             "Campitura=6|ColCamp=255|"));

    ValoriSuperficie m;
    // Two rectangles that differ in thickness and fill set both Vari flags. They leave the fill at
    // -1 and the thickness empty; their shared Col leaves coloreVari false.
    riempiSuperficie(QStringLiteral("Rettangolo"),
                     {QStringLiteral("|Col=0|SpesCont=1|TipoCont=0|Campitura=2|ColCamp=0|"),
                      QStringLiteral("|Col=0|SpesCont=2|TipoCont=0|Campitura=3|ColCamp=0|")},
                     m);
    EXPECT_EQ(m.caption, QStringLiteral("Proprietà Rettangoli Selezionati"));
    EXPECT_TRUE(m.campituraVari);
    EXPECT_EQ(m.campitura, -1);
    EXPECT_TRUE(m.spessoreVari);
    EXPECT_TRUE(m.spessore.isEmpty());
    EXPECT_FALSE(m.coloreVari);
}

// contestoDelLavoro gives a context tied to the job. It shares the job's prompter, reports a
// printable area taller than it is wide, and records on the current page.
TEST(JobContext, RecordsOnThePageShownAndKnowsThePrintableArea) {
    ScriptedPrompter prompter;
    clsModStampa::Servizi s;
    s.prompter = &prompter;
    auto* job = new clsModStampa(s);
    job->setAnteprima(true);
    ContestoDialogo ctx = contestoDelLavoro(*job);
    EXPECT_EQ(ctx.prompter, &prompter);
    EXPECT_GT(ctx.larghezzaStampabile, 100);
    EXPECT_GT(ctx.altezzaStampabile, ctx.larghezzaStampabile);
    ValoriLinea v;
    v.caption = QStringLiteral("Inserisci Linea");
    v.x1 = v.y1 = v.x2 = v.y2 = QStringLiteral("1");
    // Confirming a line through this context adds one command named Linea to the page.
    EXPECT_TRUE(confermaLinea(ctx, v).chiudi);
    ASSERT_EQ(job->PaginaCorrente()->Comandi().size(), 1);
    EXPECT_EQ(job->PaginaCorrente()->Comandi()[0]->NomeComando, QStringLiteral("Linea"));
    job->Release();
}
