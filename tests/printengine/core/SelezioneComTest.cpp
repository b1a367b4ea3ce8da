// The component's selection and edit members: the page shown, the designer's count
// and command, highlighting on the page picture and what they report.

#include <gtest/gtest.h>

#include <QImage>

#include "JobTestSupport.h"
#include "Modifiche.h"
#include "Registry.h"
#include "Surface.h"

using namespace velmora;

namespace {

// Owns a BSTR made from a QString and frees it at scope end, so &b can be passed to members that
// take a BSTR*.
struct Bstr {
    com::BSTR b;
    explicit Bstr(const QString& s) : b(com::toBstr(s)) {}
    ~Bstr() { com::SysFreeString(b); }
};

// Preview is on, and one page holds its page break at index 0, then a line at y 10, a customer
// field at y 20 and a circle at (80, 80).
struct Lavoro : JobFixture {
    Lavoro() {
        j().setAnteprima(true);
        j().aggiungiPagina();  // page 1, opened by its page break
        // The selection members act on the page numbered by nPagCorr, counted from 1.
        j().stato().nPagCorr = 1;
        j().AggiungiClasseComando(QStringLiteral("Linea"),
                                  QStringLiteral("|x1=10|y1=10|x2=30|y2=10|"));
        j().AggiungiClasseComando(
            QStringLiteral("Campo Cliente"),
            QStringLiteral("|x1=10|y1=20|Campo=Nome|NCar=10|Carattere=Arial|Altezza=10|"));
        j().AggiungiClasseComando(QStringLiteral("Cerchio"),
                                  QStringLiteral("|x1=80|y1=80|x2=85|y2=80|"));
    }
    // Commands of the first page, reached through Pagine().
    const ClsPagina::Collezione& comandi() { return (*j().Pagine())[0]->Comandi(); }
    // Runs the six edit members in turn with the same command type, and returns the first code
    // that is not S_OK.
    com::HRESULT modifica(const QString& tipo) {
        Bstr t(tipo);
        using M = com::HRESULT (clsModStampa::*)(com::BSTR*);
        for (M m : {&clsModStampa::eseguiComandoModifica_su_SupRetCerch,
                    &clsModStampa::eseguiComandoModifica_su_PolArcLin,
                    &clsModStampa::eseguiComandoModifica_su_Testi,
                    &clsModStampa::eseguiComandoModifica_su_TestiEstesi,
                    &clsModStampa::eseguiComandoModifica_su_Immagini,
                    &clsModStampa::eseguiComandoModifica_su_ObjModel}) {
            const com::HRESULT hr = (j().*m)(&t.b);
            if (hr != com::S_OK) return hr;
        }
        return com::S_OK;
    }
};

TEST(SelezioneCom, WindowThenMoveOnThePageShown) {
    Lavoro f;
    float a = 0, b = 0, c = 50, d = 50;
    // The window from (0, 0) to (50, 50) holds the line and the field but not the circle at (80,
    // 80).
    EXPECT_EQ(f.j().selezFin(&a, &b, &c, &d), com::S_OK);
    EXPECT_EQ(f.j().stato().NumOggettiSelezionati, 2);
    // The same window again marks nothing new.
    EXPECT_EQ(f.j().selezFin(&a, &b, &c, &d), com::S_OK);
    EXPECT_EQ(f.j().stato().NumOggettiSelezionati, 2);

    // A move from (0, 0) to (2, 0) shifts the selected objects 2 mm to the right.
    f.j().stato().ComandoCorrente = {QStringLiteral("Sposta"), {0, 0}, {2, 0}, {}};
    EXPECT_EQ(f.modifica(QStringLiteral("Sposta")), com::S_OK);
    // Moved coordinates are written back with three decimals and a comma separator, and the
    // unselected circle keeps its text as it was.
    EXPECT_EQ(f.comandi()[1]->StringaComando,
              QStringLiteral("|x1=12,000|y1=10,000|x2=32,000|y2=10,000|"));
    EXPECT_TRUE(f.comandi()[2]->StringaComando.startsWith(QLatin1String("|x1=12,000|y1=20|")));
    EXPECT_EQ(f.comandi()[3]->StringaComando, QStringLiteral("|x1=80|y1=80|x2=85|y2=80|"));
    EXPECT_TRUE(f.prompter.shown().isEmpty());

    // Clearing empties the state of every command, the page break included.
    EXPECT_EQ(f.j().AnnullaStatoComandi(), com::S_OK);
    for (const auto& k : f.comandi()) EXPECT_TRUE(k->StatoComando.isEmpty());
}

TEST(SelezioneCom, PickMeasuresTheFieldOnPaper) {
    Lavoro f;
    // "<Nome____>" in Arial 10 is well over 12 mm wide: a pick at x1 + 12 is inside it.
    float x = 22, y = 22, r = 0.5f;
    EXPECT_EQ(f.j().selezOggetti(&x, &y, &r), com::S_OK);
    EXPECT_EQ(f.j().stato().NumOggettiSelezionati, 1);
    EXPECT_EQ(f.comandi()[2]->StatoComando, QStringLiteral("Selezionato"));
}

TEST(SelezioneCom, NewlySelectedObjectsAreRedrawnHighlighted) {
    Lavoro f;
    platform::PictureSurface pic(400, 400, 96);
    // The picture becomes PicPrinter, so highlighting draws on it at scale 1.
    f.j().stato().PicPrinter = &pic;
    f.j().stato().FattoreScala = 1;
    float a = 70, b = 70, c = 90, d = 90;
    EXPECT_EQ(f.j().selezInters(&a, &b, &c, &d), com::S_OK);
    EXPECT_EQ(f.j().stato().NumOggettiSelezionati, 1);
    const QImage img = pic.image();
    bool disegnato = false;
    // Any pixel darker than gray level 250 counts as drawn by the highlight.
    for (int y = 0; y < img.height() && !disegnato; ++y)
        for (int x = 0; x < img.width() && !disegnato; ++x)
            disegnato = qGray(img.pixel(x, y)) < 250;
    EXPECT_TRUE(disegnato);
    // Reset so that the job does not keep a pointer to the local picture.
    f.j().stato().PicPrinter = nullptr;
}

TEST(SelezioneCom, AMissingPageIsReportedWithTheOperationsCaption) {
    Lavoro f;
    // Page 4 does not exist; each selection shows the error under its own operation's caption and
    // still returns S_OK.
    f.j().stato().nPagCorr = 4;
    f.prompter.answerMessage().answerMessage();
    float x = 20, y = 10, r = 1, x2 = 30, y2 = 30;
    EXPECT_EQ(f.j().selezOggetti(&x, &y, &r), com::S_OK);
    EXPECT_EQ(f.j().selezintersStira(&x, &y, &x2, &y2), com::S_OK);
    ASSERT_EQ(f.prompter.shown().size(), 2);
    EXPECT_EQ(f.prompter.shown()[0].title, QStringLiteral("Seleziona Oggetti"));
    EXPECT_EQ(f.prompter.shown()[1].title, QStringLiteral("Seleziona Intersezione x Stira"));
    EXPECT_EQ(f.prompter.shown()[0].text, QStringLiteral("Indice non incluso nell'intervallo"));
    // Clearing skips it; an edit reports it to its caller without throwing.
    EXPECT_EQ(f.j().AnnullaStatoComandi(), com::S_OK);
    // The edit reports the missing page as a failing HRESULT and deletes nothing.
    EXPECT_TRUE(com::FAILED(f.modifica(QStringLiteral("Cancella"))));
    EXPECT_EQ(f.comandi().size(), 4);
}

TEST(SelezioneCom, AnUnreadableObjectIsReportedOnceAndTheOthersAreEdited) {
    Lavoro f;
    // A fourth drawn object whose x2 cannot be read as a number.
    f.j().AggiungiClasseComando(QStringLiteral("Linea"),
                                QStringLiteral("|x1=10|y1=10|x2=zz|y2=10|"));
    for (const auto& k : f.comandi()) k->StatoComando = QStringLiteral("Selezionato");
    f.j().stato().ComandoCorrente = {QStringLiteral("Copia"), {0, 0}, {0, 5}, {}};
    f.prompter.answerMessage();
    // The copy still returns S_OK: the unreadable line is reported once under the Copia caption
    // and skipped, and the other three objects are appended as copies.
    EXPECT_EQ(f.modifica(QStringLiteral("Copia")), com::S_OK);
    ASSERT_EQ(f.prompter.shown().size(), 1);
    EXPECT_EQ(f.prompter.shown()[0].title, QStringLiteral("Copia"));
    EXPECT_EQ(f.prompter.shown()[0].text, QStringLiteral("Tipo non corrispondente"));
    EXPECT_EQ(f.comandi().size(), 8);  // three copies appended
}

TEST(SelezioneCom, AnUnreadableObjectIsReportedWithTheSelectionsCaption) {
    Lavoro f;
    f.j().AggiungiClasseComando(QStringLiteral("Linea"),
                                QStringLiteral("|x1=10|y1=10|x2=zz|y2=10|"));
    f.prompter.answerMessage();
    float a = 0, b = 0, c = 100, d = 100;
    // The window covers the whole drawing, so the three readable objects are selected and the bad
    // line is reported.
    EXPECT_EQ(f.j().selezInters(&a, &b, &c, &d), com::S_OK);
    ASSERT_EQ(f.prompter.shown().size(), 1);
    EXPECT_EQ(f.prompter.shown()[0].title, QStringLiteral("Seleziona Intersezione"));
    EXPECT_EQ(f.prompter.shown()[0].text, QStringLiteral("Tipo non corrispondente"));
    // The other objects were still selected.
    EXPECT_EQ(f.j().stato().NumOggettiSelezionati, 3);
}

TEST(SelezioneCom, ARefusedMirrorChangesNothing) {
    Lavoro f;
    for (const auto& k : f.comandi()) k->StatoComando = QStringLiteral("Selezionato");
    // Both points of the mirror command are (3, 3); the edit fails, and no command is added.
    f.j().stato().ComandoCorrente = {QStringLiteral("Specchio"), {3, 3}, {3, 3}, {}};
    EXPECT_TRUE(com::FAILED(f.modifica(QStringLiteral("Specchio"))));
    EXPECT_EQ(f.comandi().size(), 4);
}

}  // namespace
