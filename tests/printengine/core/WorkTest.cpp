// The work of the drawing hot paths counted on sizes far apart: the memo's
// layout, the vertex keys of polylines and surfaces, the body-row and label
// grids; and the byte bound of the picture cache, through its own counters.

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "CacheImmagini.h"
#include "JobTestSupport.h"
#include "RigheMemo.h"
#include "ValoriComando.h"

using namespace velmora;

namespace {

const QString kCoda =
    "|Carattere=Arial|Altezza=10,00|Col=0|Grassetto=False|Sottolineato=False|Barrato=False|"
    "Corsivo=False|Opaco=False|ColoreOpaco=16777215|";

// Words of a few letters up to about n characters, ending with the word "FINE".
QString parole(int n) {
    static const char* const p[] = {"carico",   "solaio",   "neve", "vento", "tegole",
                                    "intonaco", "massetto", "a",    "di",    "pavimento"};
    QString t;
    for (int i = 0; t.size() < n; ++i) t += QString::fromLatin1(p[(i * 7) % 10]) + ' ';
    return t + "FINE";
}

// A job on the raster printer at a low resolution (drawing is not what is counted).
struct Carta {
    JobFixture f{platform::Printer::rasterPrinterName()};
    Carta() { f.j().printer().setResolution(30); }
    clsModStampa& j() { return f.j(); }
    // Commands recorded as page 1, then the page replayed on paper.
    QImage replay(const QList<QPair<QString, QString>>& comandi) {
        j().setAnteprima(true);
        for (const auto& c : comandi) j().AggiungiClasseComando(c.first, c.second);
        j().newPage();
        j().StampaPagina(1);
        return pagina();
    }
    QImage diretti(const QList<QPair<QString, QString>>& comandi) {
        for (const auto& c : comandi) j().eseguiComando(c.first, c.second, true);
        return pagina();
    }
    QImage pagina() {
        EXPECT_TRUE(j().printer().endDoc());
        const auto& pages = j().printer().rasterPages();
        return pages.isEmpty() ? QImage() : pages[0];
    }
};

LavoroChiavi meno(const LavoroChiavi& a, const LavoroChiavi& b) {
    return {a.ricerche - b.ricerche, a.passate - b.passate, a.caratteri - b.caratteri};
}

// Key lookups made while f runs.
template <typename F>
LavoroChiavi chiaviDi(F f) {
    const LavoroChiavi prima = lavoroChiavi();
    f();
    return meno(lavoroChiavi(), prima);
}

QString polilinea(int n, double dy = 0) {
    QString s = "|nVert=" + QString::number(n);
    for (int k = 1; k <= n; ++k)
        s += QStringLiteral("|x%1=%2|y%1=%3")
                 .arg(k)
                 .arg(specifica::fisso3(10 + 180.0 * k / n))
                 .arg(specifica::fisso3(20 + (k % 7) * 3 + dy));
    return s + "|Col=0|TipoCont=0|SpesCont=0|";
}

}  // namespace

// --- Memo ---------------------------------------------------------------------------

TEST(Work, MemoLayoutGrowsLinearlyWithTheTextToItsLastWord) {
    struct Misura {
        uint64_t passi, caratteri;
        qsizetype righe;
        QString ultima;
    };
    // Spacing 0: every line on the same place, none reaches the foot of the page.
    auto memo = [](int caratteri, int nCar) {
        JobFixture f;
        f.j().setAnteprima(true);
        const RigheMemo::Lavoro prima = RigheMemo::lavoro();
        f.j().StampaMemo(QStringLiteral("|Testo=%1|x1=10,00|y1=20,00|NCar=%2|Interlinea=0")
                                 .arg(parole(caratteri))
                                 .arg(nCar) +
                             kCoda,
                         true);
        const RigheMemo::Lavoro dopo = RigheMemo::lavoro();
        const auto& comandi = f.j().PaginaCorrente()->Comandi();
        return Misura{
            dopo.passi - prima.passi, dopo.caratteri - prima.caratteri, comandi.size(),
            comandi.isEmpty()
                ? QString()
                : Estrai_Valore("Testo=", comandi.last()->StringaComando).value_or(QString())};
    };
    for (int nCar : {80, 10, 2, 1}) {
        const Misura piccolo = memo(1000, nCar);
        const Misura grande = memo(100000, nCar);
        // A hundred times the text is a hundred times the work, not ten thousand.
        const double passi = double(grande.passi) / double(piccolo.passi);
        const double caratteri = double(grande.caratteri) / double(piccolo.caratteri);
        EXPECT_GT(passi, 80) << nCar;
        EXPECT_LT(passi, 120) << nCar;
        EXPECT_GT(caratteri, 80) << nCar;
        EXPECT_LT(caratteri, 120) << nCar;
        // One step a line, each line taking at least one character, every line printed
        // (also beyond 32,767 of them) down to the last word.
        for (const Misura& m : {piccolo, grande}) {
            EXPECT_EQ(uint64_t(m.righe), m.passi) << nCar;
            EXPECT_TRUE(!m.ultima.isEmpty() &&
                        (m.ultima.endsWith("FINE") || QString("FINE").endsWith(m.ultima)))
                << nCar << " " << m.ultima.toStdString();
        }
        EXPECT_LE(grande.caratteri, 3 * 100000u) << nCar;
    }
}

TEST(Work, MemoOfOneCharacterAWidthPrintsEveryCharacter) {
    JobFixture f;
    f.j().setAnteprima(true);
    f.j().StampaMemo("|Testo=AB CD|x1=10|y1=20|NCar=1|Interlinea=4" + kCoda, true);
    QStringList righe;
    for (const auto& c : f.j().PaginaCorrente()->Comandi())
        righe << Estrai_Valore("Testo=", c->StringaComando).value_or("?");
    EXPECT_EQ(righe, QStringList({"A", "B", "C", "D"}));
}

TEST(Work, MemoTextAfterTheFontIsNotCopiedIntoEveryLine) {
    // Written in another order, the text stands in the part copied into each line;
    // the line's own text wins there, so what it would add is only its length.
    JobFixture f;
    f.j().setAnteprima(true);
    f.j().StampaMemo("|x1=10|y1=20|NCar=20|Interlinea=0,1|Carattere=Arial|Testo=" + parole(2000) +
                         "|Altezza=10|Col=0|",
                     true);
    const auto& comandi = f.j().PaginaCorrente()->Comandi();
    ASSERT_GT(comandi.size(), 50);
    for (const auto& c : comandi) {
        EXPECT_LT(c->StringaComando.size(), 100) << c->StringaComando.toStdString();
        EXPECT_TRUE(c->StringaComando.contains("|Altezza=10|Col=0|"));
    }
}

// --- Polylines and surfaces ----------------------------------------------------------

TEST(Work, VertexKeysAreReadInOnePass) {
    for (const char* nome : {"Polilinea", "Superficie"}) {
        auto disegna = [&](int n) {
            Carta c;
            const QString s = polilinea(n);
            return chiaviDi([&] { c.j().eseguiComando(nome, s, true); });
        };
        const LavoroChiavi piccolo = disegna(1000);
        const LavoroChiavi grande = disegna(10000);
        // The same few lookups of the other keys and one pass for the vertices,
        // whatever their number: the characters read grow with the string.
        EXPECT_EQ(grande.ricerche, piccolo.ricerche) << nome;
        EXPECT_LT(piccolo.ricerche, 10u) << nome;
        EXPECT_EQ(piccolo.passate, 1u) << nome;
        EXPECT_EQ(grande.passate, 1u) << nome;
        EXPECT_LT(double(grande.caratteri) / double(piccolo.caratteri), 12) << nome;
    }
}

TEST(Work, VertexKeysReadAsEveryOtherKey) {
    // Found as plain text, first occurrence, wherever it stands.
    const QString specs[] = {
        "|x1=1|y1=2|x10=3|y10=4|x2=5|y2=6|",
        "|Ax1=5|x1=6|y1=7,5|",
        "|Testo=x2=7|x2=8|y2=9|",
        "|x01=1|x1=2|xx2=3|y02=4|",
        "|x1=1|x1=2|y1=3|y1=4|",
        "|x1=Vero|y1=|x2=16.711.680|",
        "|x3=5|y3=6",
        "x1=1|y11=2|y1=3|x11=|",
        "|x12=1|y12=2|x123=3|x1=4=5|",
        "",
    };
    for (const QString& s : specs) {
        const VerticiSpecifica v(s, 12);
        for (int k = 0; k <= 13; ++k) {
            for (QChar asse : {QChar('x'), QChar('y')}) {
                const QString chiave = asse + QString::number(k) + "=";
                const std::optional<QString> atteso =
                    k >= 1 && k <= 12 ? Estrai_Valore(chiave, s) : std::nullopt;
                EXPECT_EQ(v.valore(asse, k), atteso)
                    << s.toStdString() << " " << chiave.toStdString();
                if (k < 1 || k > 12) continue;
                bool fallisce = false;
                float numero = 0;
                try {
                    numero = specifica::numero(chiave, s);
                } catch (...) {
                    fallisce = true;
                }
                if (fallisce)
                    EXPECT_ANY_THROW(v.numero(asse, k))
                        << s.toStdString() << " " << chiave.toStdString();
                else
                    EXPECT_EQ(v.numero(asse, k), numero)
                        << s.toStdString() << " " << chiave.toStdString();
            }
        }
    }
}

// --- Grids ---------------------------------------------------------------------------

namespace {

QString colonna(double y) {
    return "|Campo=Descrizione|x1=20|x2=90|Y=" + specifica::fisso2(y) +
           "|Carattere=Arial|Altezza=8,00|Col=0|Angolo=0|Grassetto=False|Sottolineato=False|"
           "Barrato=False|Corsivo=False|Opaco=False|ColoreOpaco=16777215|DX=1|NCar=0|";
}

QString righe(int n, const QString& altezza) {
    return QStringLiteral(
               "|NRighexPagina=%1|Altezza=%2|Linee Verticali=SI|Linee Orizzontali=SI|Col=0|"
               "TipoCont=0|SpesCont=0|")
        .arg(n)
        .arg(altezza);
}

QString linea(double x1, double y1, double x2, double y2) {
    return QString("|x1=%1|y1=%2|x2=%3|y2=%4|Col=0|TipoCont=0|SpesCont=0,00|")
        .arg(specifica::dueDecimali(x1), specifica::dueDecimali(y1), specifica::dueDecimali(x2),
             specifica::dueDecimali(y2));
}

}  // namespace

TEST(Work, RowGridCostsTheRowsItDraws) {
    auto griglia = [](int n, const QString& altezza) {
        Carta c;
        return chiaviDi([&] {
            c.replay({{"Campo Colonna", colonna(100)}, {"Impostazioni Righe", righe(n, altezza)}});
        });
    };
    // Five-millimetre rows from 100 mm: the page shows the first forty or so of
    // them, whether the grid has a thousand rows or the most it may have.
    const LavoroChiavi mille = griglia(1000, "5");
    const LavoroChiavi tutte = griglia(32767, "5");
    EXPECT_LT(tutte.ricerche, mille.ricerche + mille.ricerche / 50);
    // Rows so low that all of them fit on the page: the work follows their number.
    const LavoroChiavi basse = griglia(1000, "0,01");
    const LavoroChiavi dieciVolte = griglia(10000, "0,01");
    const double r = double(dieciVolte.ricerche) / double(basse.ricerche);
    EXPECT_GT(r, 9);
    EXPECT_LT(r, 11);
}

TEST(Work, RowGridPastTheFootOfThePageDrawsAllItShows) {
    // Sixty rows of five millimetres from 100 mm run 100 mm past the foot of an
    // A4 page: the page shows the same as when each of them is drawn.
    const int n = 60;
    Carta modello, atteso;
    const QImage a =
        modello.replay({{"Campo Colonna", colonna(100)}, {"Impostazioni Righe", righe(n, "5")}});
    QList<QPair<QString, QString>> tutti = {{"Campo Colonna", colonna(100)}};
    float y = 100;
    for (int r = 1; r <= n; ++r) {
        y += 5;
        tutti << qMakePair(QString("Linea"), linea(20, y, 90, y));
        if (r < n) tutti << qMakePair(QString("Campo Colonna"), colonna(y));
    }
    for (int r = 1; r <= n; ++r) {
        tutti << qMakePair(QString("Linea"), linea(20, 100 + (r - 1) * 5, 20, 100 + r * 5));
        tutti << qMakePair(QString("Linea"), linea(90, 100 + (r - 1) * 5, 90, 100 + r * 5));
    }
    const QImage b = atteso.diretti(tutti);
    EXPECT_TRUE(modello.f.prompter.shown().isEmpty());
    ASSERT_FALSE(a.isNull());
    EXPECT_TRUE(a == b);
}

TEST(Work, LabelGridRewritesEachCellInOnePass) {
    auto griglia = [](int vertici) {
        Carta c;
        return chiaviDi([&] {
            c.replay(
                {{"Polilinea", polilinea(vertici)}, {"Array Etichette", "|NX=2|DX=5|NY=2|DY=5|"}});
        });
    };
    const LavoroChiavi piccola = griglia(200);
    const LavoroChiavi grande = griglia(2000);
    EXPECT_LT(double(grande.caratteri) / double(piccola.caratteri), 12);
    EXPECT_EQ(grande.ricerche, piccola.ricerche);

    // And each cell is the polyline moved, as drawn on its own.
    auto spostata = [](double dx, double dy) {
        QString s = "|nVert=3";
        const double v[][2] = {{10, 20}, {40, 35}, {70, 20}};
        for (int k = 0; k < 3; ++k)
            s += QStringLiteral("|x%1=%2|y%1=%3")
                     .arg(k + 1)
                     .arg(specifica::fisso2(v[k][0] + dx))
                     .arg(specifica::fisso2(v[k][1] + dy));
        return s + "|Col=0|TipoCont=0|SpesCont=1|";
    };
    Carta modello, atteso;
    const QImage a = modello.replay(
        {{"Polilinea", spostata(0, 0)}, {"Array Etichette", "|NX=2|DX=100|NY=3|DY=60|"}});
    QList<QPair<QString, QString>> attesi = {{"Polilinea", spostata(0, 0)}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            attesi << qMakePair(QString("Polilinea"), spostata(100 * i, 60 * j));
    const QImage b = atteso.diretti(attesi);
    EXPECT_TRUE(modello.f.prompter.shown().isEmpty());
    EXPECT_TRUE(a == b);
}

// --- Picture cache -------------------------------------------------------------------

TEST(PictureCache, BoundedByBytesLeastRecentlyUsedLeavesFirst) {
    // Room for two pictures of 100 x 100 (40,000 bytes each), not three.
    CacheImmagini cache(100000);
    const QDateTime t = QDateTime::fromSecsSinceEpoch(1000000);
    auto immagine = [](QRgb c) {
        QImage i(100, 100, QImage::Format_ARGB32);
        i.fill(c);
        return i;
    };
    cache.metti("a", t, 1, immagine(qRgb(255, 0, 0)));
    cache.metti("b", t, 1, immagine(qRgb(0, 255, 0)));
    ASSERT_TRUE(cache.trova("a", t, 1));
    EXPECT_EQ(cache.trova("a", t, 1)->pixel(0, 0), qRgb(255, 0, 0));
    // "b" is the one used least recently: "c" takes its place.
    cache.metti("c", t, 1, immagine(qRgb(0, 0, 255)));
    EXPECT_FALSE(cache.trova("b", t, 1));
    EXPECT_TRUE(cache.trova("a", t, 1));
    EXPECT_TRUE(cache.trova("c", t, 1));
    CacheImmagini::Contatori c = cache.contatori();
    EXPECT_EQ(c.immagini, 2);
    EXPECT_EQ(c.byte, 80000);
    EXPECT_EQ(c.espulse, 1u);
    EXPECT_EQ(c.trovate, 4u);
    EXPECT_EQ(c.mancate, 1u);

    // A file changed since: what is kept of it goes.
    EXPECT_FALSE(cache.trova("a", t.addSecs(1), 1));
    EXPECT_FALSE(cache.trova("c", t, 2));
    EXPECT_EQ(cache.contatori().immagini, 0);
    EXPECT_EQ(cache.contatori().byte, 0);

    // One picture larger than the whole bound is not kept, and takes nothing out.
    cache.metti("a", t, 1, immagine(qRgb(1, 2, 3)));
    cache.metti("enorme", t, 1, QImage(200, 200, QImage::Format_ARGB32));
    EXPECT_FALSE(cache.trova("enorme", t, 1));
    EXPECT_TRUE(cache.trova("a", t, 1));
    EXPECT_LE(cache.contatori().byte, cache.limiteByte());
}

TEST(PictureCache, JobReadsAPictureOnceAndStaysWithinItsBound) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString percorso = dir.filePath("foto.png");
    QImage foto(64, 48, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    ASSERT_TRUE(foto.save(percorso));
    Carta c;
    const QString s = "|x1=10|y1=10|L=20|H=15|Percorso=" + percorso + "|";
    for (int i = 0; i < 3; ++i) c.j().eseguiComando("Immagine", s, true);
    const CacheImmagini::Contatori n = c.j().cacheImmagini().contatori();
    EXPECT_EQ(n.mancate, 1u);
    EXPECT_EQ(n.trovate, 2u);
    EXPECT_EQ(n.immagini, 1);
    EXPECT_EQ(n.byte, QImage(percorso).sizeInBytes());
    EXPECT_EQ(c.j().cacheImmagini().limiteByte(), 256LL * 1024 * 1024);
    EXPECT_TRUE(c.f.prompter.shown().isEmpty());
}
