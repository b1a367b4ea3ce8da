// velmora edit run as a program: selections, edits, the prompt on standard output,
// the saved model and the exit status.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Both outputs are kept as text here: standard output decoded as UTF-8, standard error with the
// local 8-bit encoding.
struct CliRun {
    int status = -1;
    QString out, err;
};

// Owns one temporary directory for a test; every name given to the helpers resolves inside it, and
// the program's configuration goes into its config subfolder.
struct Banco {
    QTemporaryDir dir;

    CliRun velmora(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir.path() + "/config");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TESSARO_TEST_BIN_DIR "/velmora"), args);
        p.waitForFinished(60000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }
    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    // Writes the bytes and returns the full path, so the result can be passed straight to the
    // program.
    QString scrivi(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }
    QByteArray leggi(const QString& name) {
        QFile f(path(name));
        // A missing file reads as empty, so comparing it with the expected bytes fails instead of
        // aborting the test.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }
    // The specification lines of the saved model, in order, by command name.
    QStringList comandi(const QString& name) {
        // Splitting on '\n' leaves a trailing '\r' on each line, which trimmed() removes.
        const QList<QByteArray> righe = leggi(name).split('\n');
        QStringList r;
        // Each entry is four lines: OGGETTO, the name, SPECIFICA and the spec. The i + 3 bound
        // keeps the spec line inside the list, and i += 3 plus the loop's ++i continues after it.
        // An empty spec gives, for example, "New Page " with a trailing space.
        for (int i = 0; i + 3 < righe.size(); ++i)
            if (righe[i].startsWith("OGGETTO")) {
                r << QString::fromLatin1(righe[i + 1].trimmed()) + QLatin1Char(' ') +
                         QString::fromLatin1(righe[i + 3].trimmed());
                i += 3;
            }
        return r;
    }
};

// A header with no commands at all.
const QByteArray kIntestazione =
    "[PaperSize]:9\r\n[Orientamento]:1\r\n[PrintyQuality]:-4\r\n[tipo_camp_Sup]:7\r\n"
    "[col_camp_Sup]:0\r\n[col_contorno_Sup]:0\r\n[spes_contorno_Sup]:0.25\r\n"
    "[tipo_contorno_Sup]:0\r\n[col_Linea]:0\r\n[tipo_Linea]:0\r\n[spes_Linea]:0,250\r\n"
    "[CarattereTesto_gen]:Arial\r\n[DimensTesto_gen]:10\r\n[BoldTesto_gen]:False\r\n"
    "[CorsivoTesto_gen]:False\r\n[BarratoTesto_gen]:False\r\n[SottolineatoTesto_gen]:False\r\n"
    "[ColoreTesto_gen]:0\r\n[OpacoTesto_gen]:False\r\n[ColoreOpacoTesto_gen]:16777215\r\n";

// Builds one four-line entry with CRLF endings, in the layout that comandi() parses back.
QByteArray voce(const char* nome, const char* spec) {
    return QByteArray("OGGETTO  : \r\n") + nome + "\r\nSPECIFICA: \r\n" + spec + "\r\n";
}

// Two pages, each opened by its page break as the engine writes them.
const QByteArray kModello =
    kIntestazione + voce("New Page", "") +
    voce("Linea", "|x1=10,00|y1=20,00|x2=50,00|y2=20,00|Col=0|") +
    voce("Testo", "|x1=10,00|y1=40,00|Testo=Totale|Angolo=0|Carattere=Arial|Altezza=10|") +
    voce("Cerchio", "|x1=100,00|y1=100,00|x2=110,00|y2=100,00|") +
    voce("Campo Colonna",
         "|Campo=Qta|x1=20,00|x2=40,00|Y=60,00|Carattere=Arial|Altezza=10|NCar=5|") +
    voce("Campo Cliente", "|Campo=Nome|x1=120,00|y1=20,00|Carattere=Arial|Altezza=10|NCar=10|") +
    voce("New Page", "") + voce("Linea", "|x1=10,00|y1=20,00|x2=50,00|y2=20,00|");

// The crossing window covers all of page 1, and the count of 5 is page 1's objects only: page 2's
// line comes out as read. Moved coordinates are rewritten with three decimals (10,00 + 2 gives
// 12,000). The two Campo entries have only their x fields rewritten, so Y=60,00 and y1=20,00 keep
// their text.
TEST(VelmoraEdit, ShiftsAWholeModelToTheRight) {
    Banco b;
    const QString in = b.scrivi("in.VLM", kModello);
    const CliRun r = b.velmora(
        {"edit", in, "--out", b.path("out.VLM"), "--crossing", "0,0,300,300", "--move", "2,0"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "<5> Oggetti Selezionati\n");
    EXPECT_EQ(
        b.comandi("out.VLM"),
        (QStringList{
            "New Page ", "Linea |x1=12,000|y1=20,000|x2=52,000|y2=20,000|Col=0|",
            "Testo |x1=12,000|y1=40,000|Testo=Totale|Angolo=0|Carattere=Arial|Altezza=10|",
            "Cerchio |x1=102,000|y1=100,000|x2=112,000|y2=100,000|",
            "Campo Colonna "
            "|Campo=Qta|x1=22,000|x2=42,000|Y=60,00|Carattere=Arial|Altezza=10|NCar=5|",
            "Campo Cliente |Campo=Nome|x1=122,000|y1=20,00|Carattere=Arial|Altezza=10|NCar=10|",
            "New Page ", "Linea |x1=10,00|y1=20,00|x2=50,00|y2=20,00|"}));
}

// The pick at 30,20.5 falls 0.5 off the line at y 20, and the window 5,35–15,45 contains the
// text's point 10,40, so 2 objects are selected. The copies are shifted by 0,-2.5 and placed after
// page 1's objects, at indexes 6 and 7. The rotation about 0,0 by 90 maps (x, y) to (-y, x): (10,
// 20) becomes (-20, 10), (50, 20) becomes (-20, 50), and the text's angle 0 becomes 270,000.
TEST(VelmoraEdit, SelectionsAddUpAndEditsFollowInOrder) {
    Banco b;
    const QString in = b.scrivi("in.VLM", kModello);
    // A pick on the line, a window around the text; copied down, then the copies'
    // sources (still selected) turned about the origin.
    const CliRun r = b.velmora({"edit", in, "--out=" + b.path("out.VLM"), "--pick", "30,20.5",
                                "--window=5,35,15,45", "--copy=0,-2.5", "--rotate", "0,0,90"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "<2> Oggetti Selezionati\n");
    const QStringList c = b.comandi("out.VLM");
    ASSERT_EQ(c.size(), 10);
    EXPECT_EQ(c[1], "Linea |x1=-20,000|y1=10,000|x2=-20,000|y2=50,000|Col=0|");
    EXPECT_EQ(
        c[2],
        "Testo |x1=-40,000|y1=10,000|Testo=Totale|Angolo=270,000|Carattere=Arial|Altezza=10|");
    EXPECT_EQ(c[6], "Linea |x1=10,000|y1=17,500|x2=50,000|y2=17,500|Col=0|");
    EXPECT_EQ(c[7], "Testo |x1=10,000|y1=37,500|Testo=Totale|Angolo=0|Carattere=Arial|Altezza=10|");
}

// The pick at 110,100 is the circle's second point, and a single selection prints the singular
// message. The mirror across x = 0 adds one entry to the eight read: the centre goes from 100 to
// -100, and the second point sits 10 to the right of the new centre, at -90, rather than at -110.
TEST(VelmoraEdit, OnePickSelectsOneObject) {
    Banco b;
    const QString in = b.scrivi("in.VLM", kModello);
    const CliRun r = b.velmora(
        {"edit", in, "--out", b.path("out.VLM"), "--pick", "110,100", "--mirror", "0,0,0,10"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "<1> Oggetto Selezionato\n");
    const QStringList c = b.comandi("out.VLM");
    ASSERT_EQ(c.size(), 9);
    EXPECT_EQ(c[6], "Cerchio |x1=-100,000|y1=100,000|x2=-90,000|y2=100,000|");
}

TEST(VelmoraEdit, StretchWindowMovesTheVerticesInside) {
    Banco b;
    const QString in = b.scrivi("in.VLM", kModello);
    // --page 2 limits the selection to page 2. Only the line's end (50,20) lies in the window
    // 45,15–55,25, so only that end moves by -5,5 to (45,25), while the start keeps its original
    // text.
    const CliRun r = b.velmora({"edit", in, "--out", b.path("out.VLM"), "--page", "2",
                                "--stretch-window", "45,15,55,25", "--stretch", "-5,5"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "<1> Oggetto Selezionato\n");
    const QStringList c = b.comandi("out.VLM");
    EXPECT_EQ(c[1], "Linea |x1=10,00|y1=20,00|x2=50,00|y2=20,00|Col=0|");  // page 1 as it was
    EXPECT_EQ(c.last(), "Linea |x1=10,00|y1=20,00|x2=45,000|y2=25,000|");
}

// The window lies outside every object, so --delete and --move act on nothing and the output is
// byte-identical to the input, CRLF and two-decimal numbers included. The --move=value form
// carries a negative number.
TEST(VelmoraEdit, NothingSelectedSavesTheModelAsRead) {
    Banco b;
    const QString in = b.scrivi("in.VLM", kModello);
    const CliRun r = b.velmora({"edit", in, "--out", b.path("out.VLM"), "--window",
                                "500,500,600,600", "--delete", "--move=-2.5,0"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "<0> Oggetti Selezionati\n");
    EXPECT_EQ(b.leggi("out.VLM"), kModello);
}

// A header-only model selects nothing and is saved unchanged; --page 2 is refused as usage (2)
// because there is no second page.
TEST(VelmoraEdit, AModelWithoutCommandsIsSavedAsRead) {
    Banco b;
    const QString in = b.scrivi("in.VLM", kIntestazione);
    const CliRun r = b.velmora(
        {"edit", in, "--out", b.path("out.VLM"), "--crossing", "0,0,300,300", "--move", "1,1"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "<0> Oggetti Selezionati\n");
    EXPECT_EQ(b.leggi("out.VLM"), kIntestazione);
    EXPECT_EQ(b.velmora({"edit", in, "--out", b.path("out2.VLM"), "--page", "2"}).status, 2);
}

// Deleting page 1's five objects keeps both page breaks and page 2's line.
TEST(VelmoraEdit, DeleteLeavesTheRest) {
    Banco b;
    const QString in = b.scrivi("in.VLM", kModello);
    const CliRun r =
        b.velmora({"edit", in, "--out", b.path("out.VLM"), "--window", "0,0,300,300", "--delete"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(b.comandi("out.VLM"), (QStringList{"New Page ", "New Page ",
                                                 "Linea |x1=10,00|y1=20,00|x2=50,00|y2=20,00|"}));
}

// An axis whose two points coincide is refused with status 2 and a message, and no output file is
// written even though the earlier --move was valid.
TEST(VelmoraEdit, ARefusedMirrorAxisSavesNothing) {
    Banco b;
    const QString in = b.scrivi("in.VLM", kModello);
    const CliRun r = b.velmora({"edit", in, "--out", b.path("out.VLM"), "--window", "0,0,300,300",
                                "--move", "1,1", "--mirror", "5,5,5,5"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("Asse di Specchio non valido")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(b.path("out.VLM")));
}

// The line's x2=abc makes the window pass it over with a report, so only the two texts are
// selected. The first text's Angolo=storto then makes the rotation skip that text with a report.
// Objects are numbered from 1 with the page break counted, so the line is object 3. The second
// text turns from (20, 10) to (-10, 20) with angle 270,000.
TEST(VelmoraEdit, AnUnconvertibleCoordinateIsReportedAndThatObjectLeft) {
    Banco b;
    const QString in = b.scrivi("in.VLM", kIntestazione + voce("New Page", "") +
                                              voce("Testo", "|x1=10|y1=10|Testo=a|Angolo=storto|") +
                                              voce("Linea", "|x1=10|y1=10|x2=abc|y2=10|") +
                                              voce("Testo", "|x1=20|y1=10|Testo=b|Angolo=0|"));
    const CliRun r = b.velmora(
        {"edit", in, "--out", b.path("out.VLM"), "--window", "0,0,100,100", "--rotate", "0,0,90"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "<2> Oggetti Selezionati\n");
    // The line is passed over by the window, the first text by the rotation.
    EXPECT_TRUE(r.err.contains("window: oggetto 3 (Linea)")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Ruota: oggetto 2 (Testo)")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Tipo non corrispondente")) << r.err.toStdString();
    EXPECT_EQ(b.comandi("out.VLM"),
              (QStringList{"New Page ", "Testo |x1=10|y1=10|Testo=a|Angolo=storto|",
                           "Linea |x1=10|y1=10|x2=abc|y2=10|",
                           "Testo |x1=-10,000|y1=20,000|Testo=b|Angolo=270,000|"}));
}

TEST(VelmoraEdit, BadUsageAndUnreadableFiles) {
    Banco b;
    const QString in = b.scrivi("in.VLM", kModello);
    const QString out = b.path("out.VLM");
    // Missing input or --out, wrong counts or non-numeric values, an unknown option, page 0 or a
    // page past the end, and two inputs: each must give status 2 with a message and no output
    // file.
    const QList<QStringList> uso = {
        {"edit", in},
        {"edit", "--out", out},
        {"edit", in, "--out", out, "--move", "1"},
        {"edit", in, "--out", out, "--move", "1,x"},
        {"edit", in, "--out", out, "--pick", "1,2,3"},
        {"edit", in, "--out", out, "--rotate"},
        {"edit", in, "--out", out, "--shear", "1,1"},
        {"edit", in, "--out", out, "--page", "0"},
        {"edit", in, "--out", out, "--page", "3"},
        {"edit", in, in, "--out", out},
    };
    for (const QStringList& a : uso) {
        const CliRun r = b.velmora(a);
        EXPECT_EQ(r.status, 2) << a.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_FALSE(QFile::exists(out)) << a.join(' ').toStdString();
    }
    // A missing input, a file without the header and an output folder that does not exist are
    // failures with status 1.
    EXPECT_EQ(b.velmora({"edit", b.path("assente.VLM"), "--out", out}).status, 1);
    const QString vuoto = b.scrivi("vuoto.VLM", "niente di utile\r\n");
    EXPECT_EQ(b.velmora({"edit", vuoto, "--out", out}).status, 1);
    EXPECT_EQ(b.velmora({"edit", in, "--out", b.path("manca/out.VLM")}).status, 1);
    EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
