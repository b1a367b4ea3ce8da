// The DXF export read back by a real DXF reader (ezdxf, through its strict
// reader), entity by entity.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

#include "CreaDXF.h"
#include "JobTestSupport.h"

using namespace velmora;

namespace {

// Prints every entity of the modelspace as JSON: type, points, radius, text,
// height, rotation, closed.
const char* kLettore = R"PY(
import json, sys
import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode
doc = ezdxf.readfile(sys.argv[1])
out = {"encoding": doc.encoding, "entities": []}
for e in doc.modelspace():
    t = e.dxftype()
    d = {"type": t, "layer": e.dxf.layer}
    if t == "LINE":
        d["points"] = [list(e.dxf.start)[:2], list(e.dxf.end)[:2]]
    elif t == "CIRCLE":
        d["points"] = [list(e.dxf.center)[:2]]
        d["radius"] = e.dxf.radius
    elif t == "TEXT":
        d["points"] = [list(e.dxf.insert)[:2]]
        d["height"] = e.dxf.height
        d["text"] = decode_dxf_unicode(e.dxf.text)
        d["rotation"] = e.dxf.rotation
    elif t == "POLYLINE":
        d["points"] = [list(v.dxf.location)[:2] for v in e.vertices]
        d["closed"] = e.is_closed
    out["entities"].append(d)
print(json.dumps(out))
)PY";

// ok is true only after a clean exit with code 0. errore always holds the reader's standard error,
// so a failed read can show why.
struct Lettura {
    bool ok = false;
    QString errore;
    QJsonObject dxf;
};

// Writes the script into a private temporary directory and runs it with python3, passing the DXF
// path. It waits up to 60 seconds.
Lettura leggiDxf(const QString& path) {
    QTemporaryDir dir;
    QFile script(dir.filePath("leggi.py"));
    script.open(QIODevice::WriteOnly);
    script.write(kLettore);
    script.close();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {script.fileName(), path});
    p.waitForFinished(60000);
    Lettura r;
    r.errore = QString::fromUtf8(p.readAllStandardError());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return r;
    // Output that is not a JSON object gives an empty object, and confronta then fails on the
    // entity count.
    r.dxf = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    r.ok = true;
    return r;
}

QByteArray leggiTutto(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, which never equals the old content checked
    // later.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// radius and height are checked only for CIRCLE and TEXT, and closed only for POLYLINE. The -1
// defaults are never compared.
struct Atteso {
    QString type;
    QList<QPointF> points;
    double radius = -1;
    QString text;
    double height = -1;
    double rotation = 0;
    bool closed = false;
};

// Entities are matched by position, so the expected list must follow the order of the export.
// Coordinates may differ by up to 0.001, and every entity must be on layer "0".
void confronta(const QJsonArray& entita, const QList<Atteso>& attesi) {
    ASSERT_EQ(entita.size(), attesi.size());
    for (qsizetype i = 0; i < attesi.size(); ++i) {
        const QJsonObject e = entita[i].toObject();
        const Atteso& a = attesi[i];
        SCOPED_TRACE(testing::Message() << "entity " << i << " " << a.type.toStdString());
        EXPECT_EQ(e["type"].toString(), a.type);
        EXPECT_EQ(e["layer"].toString(), "0");
        const QJsonArray pts = e["points"].toArray();
        ASSERT_EQ(pts.size(), a.points.size());
        for (qsizetype k = 0; k < pts.size(); ++k) {
            EXPECT_NEAR(pts[k].toArray()[0].toDouble(), a.points[k].x(), 0.001) << k;
            EXPECT_NEAR(pts[k].toArray()[1].toDouble(), a.points[k].y(), 0.001) << k;
        }
        if (a.type == "CIRCLE") {
            EXPECT_NEAR(e["radius"].toDouble(), a.radius, 0.001);
        }
        if (a.type == "TEXT") {
            EXPECT_EQ(e["text"].toString(), a.text);
            EXPECT_NEAR(e["height"].toDouble(), a.height, 0.001);
            EXPECT_NEAR(e["rotation"].toDouble(), a.rotation, 0.001);
        }
        if (a.type == "POLYLINE") {
            EXPECT_EQ(e["closed"].toBool(), a.closed);
        }
    }
}

}  // namespace

TEST(CreaDxf, EveryCommandKindReadBackByARealReader) {
    QTemporaryDir dir;
    JobFixture f;
    ASSERT_TRUE(f.j().printer().setPaperSize(9));
    ASSERT_TRUE(f.j().printer().setOrientation(platform::Printer::Landscape));
    // Preview mode keeps the commands as pages, which PagineTotAnteprima counts and CreaDXF
    // exports.
    f.j().setAnteprima(true);
    const QString font = "|Carattere=Arial|Altezza=10|Col=0|";
    // Page 1.
    f.j().AggiungiClasseComando("Linea", "|x1=10,25|y1=20|x2=100,5|y2=30|SpesCont=1|");
    // Radius: the distance between the two points (3-4-5), also when x2 < x1.
    f.j().AggiungiClasseComando("Cerchio", "|x1=50|y1=50|x2=47|y2=54|");
    // NCar=9 cuts "Caffè lungo   " to "Caffè lun". As the expectations below show, Altezza=10
    // gives a DXF height of 2, with the insertion point one height lower on the page.
    f.j().AggiungiClasseComando(
        "Testo", "|Testo=Caffè lungo   |x1=10|y1=40|Altezza=10|NCar=9|Angolo=90|Carattere=Arial|");
    // No Angolo=: 0. A line break inside a text never reaches a value.
    f.j().AggiungiClasseComando("Testo", "|Testo=a\r\nb €|x1=12|y1=44|Altezza=5|");
    // The blank text, the zero-height text, the arc, the image and the customer field do not
    // appear among the expected entities.
    f.j().AggiungiClasseComando("Testo", "|Testo=   |x1=1|y1=1|Altezza=5|");   // blank
    f.j().AggiungiClasseComando("Testo", "|Testo=zero|x1=1|y1=1|Altezza=0|");  // no height
    f.j().AggiungiClasseComando("Arco", "|x1=1|y1=1|x2=2|y2=2|x3=3|y3=1|");
    f.j().AggiungiClasseComando("Immagine", "|x1=1|y1=1|x2=2|y2=2|Percorso=a.png|");
    f.j().AggiungiClasseComando("Campo Cliente", "|x1=1|y1=1|Altezza=3|");
    f.j().newPage();
    // Page 2: one line per memo line, each lower by the line spacing; the text is
    // wrapped at NCar=, not cut.
    f.j().AggiungiClasseComando("Testo Esteso",
                                "|Testo=uno due tre quattro cinque sei\r\nnuovo μ|x1=10|y1=60|"
                                "NCar=12|Interlinea=5,5" +
                                    font);
    f.j().AggiungiClasseComando("Polilinea", "|nVert=3|x1=1|y1=2|x2=3|y2=4|x3=5,125|y3=6|");
    f.j().AggiungiClasseComando("Rettangolo", "|x1=1|y1=1|x2=9|y2=1|x3=9|y3=9|x4=1|y4=9|");
    f.j().AggiungiClasseComando("Superficie", "|nVert=3|x1=1|y1=2|x2=3|y2=4|x3=5|y3=0,5|");
    f.j().newPage();
    // Page 3: far coordinates are written without an exponent.
    f.j().AggiungiClasseComando("Linea", "|x1=0|y1=0|x2=12345678|y2=-0,001|");
    f.j().endDoc();
    ASSERT_EQ(f.j().PagineTotAnteprima(), 3);

    const QString path = dir.filePath("out.dxf");
    QString errore;
    ASSERT_TRUE(CreaDXF(f.j(), path, &errore)) << errore.toStdString();

    // A4 landscape: pages 297 mm wide, 210 high, the first 10 mm from the origin.
    const double H = 210, ox1 = 10, ox2 = 307, ox3 = 604;
    auto P = [&](double ox, double x, double y) { return QPointF(x + ox, H - y); };
    QList<Atteso> attesi;
    attesi << Atteso{"LINE", {P(ox1, 10.25, 20), P(ox1, 100.5, 30)}, -1, {}, -1, 0, false};
    // Centre (50,50), second point (47,54): dx = −3, dy = 4, so the radius is 5.
    attesi << Atteso{"CIRCLE", {P(ox1, 50, 50)}, 5, {}, -1, 0, false};
    attesi << Atteso{"TEXT", {P(ox1, 10, 40 + 2)}, -1, "Caffè lun", 2, 90, false};
    // CR and LF each become a space, so "a\r\nb €" reads "a  b €". Altezza=5 gives height 1 and an
    // offset of 1.
    attesi << Atteso{"TEXT", {P(ox1, 12, 44 + 1)}, -1, "a  b €", 1, 0, false};
    // With NCar=12, "uno due tre" (11 characters) fits, "quattro cinque" (14) does not, so
    // "quattro" stands alone. The second memo line starts a new row, and row k sits at 60 + k·5.5
    // + 2.
    const char* righe[] = {"uno due tre", "quattro", "cinque sei", "nuovo μ"};
    for (int k = 0; k < 4; ++k)
        attesi << Atteso{"TEXT", {P(ox2, 10, 60 + k * 5.5 + 2)}, -1, righe[k], 2, 0, false};
    auto poli = [](QList<QPointF> punti, bool chiusa) {
        return Atteso{"POLYLINE", punti, -1, {}, -1, 0, chiusa};
    };
    attesi << poli({P(ox2, 1, 2), P(ox2, 3, 4), P(ox2, 5.125, 6)}, false);
    // The rectangle and the surface come back closed; the polyline stays open.
    attesi << poli({P(ox2, 1, 1), P(ox2, 9, 1), P(ox2, 9, 9), P(ox2, 1, 9)}, true);
    attesi << poli({P(ox2, 1, 2), P(ox2, 3, 4), P(ox2, 5, 0.5)}, true);
    attesi << Atteso{"LINE", {P(ox3, 0, 0), P(ox3, 12345678, -0.001)}, -1, {}, -1, 0, false};

    const Lettura r = leggiDxf(path);
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    EXPECT_EQ(r.dxf["encoding"].toString(), "cp1252");
    confronta(r.dxf["entities"].toArray(), attesi);

    // The bytes: upper-case entity names, "." decimals without exponent, the texts in
    // code page 1252, CR LF after every line and nowhere else.
    const QByteArray bytes = leggiTutto(path);
    EXPECT_TRUE(bytes.contains("\r\nTEXT\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nPOLYLINE\r\n"));
    EXPECT_FALSE(bytes.contains("Text\r\n"));
    EXPECT_FALSE(bytes.contains("Polyline"));
    // 20.25 is x1 10.25 plus the first page's 10 mm offset. 12346282 is 12345678 plus the third
    // page's 604.
    EXPECT_TRUE(bytes.contains("\r\n20.25\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n12346282\r\n"));
    EXPECT_FALSE(bytes.contains("e+"));
    // In code page 1252, è is the byte E8 and € is 80.
    EXPECT_TRUE(bytes.contains("\r\nCaff\xE8 lun\r\n"));
    EXPECT_TRUE(bytes.contains("\r\na  b \x80\r\n"));
    // Every LF and every CR must belong to a CRLF pair.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.endsWith("0\r\nEOF\r\n"));
}

TEST(CreaDxf, FailuresLeaveTheTargetAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("old.dxf");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("vecchio");
    }
    struct Caso {
        const char* nome;
        QString target;
        QString comando;
    };
    // The cases are an unreachable folder, a directory as the target, and two bad values inside a
    // second Linea. The bad values must be named in the error.
    const Caso casi[] = {
        {"missing folder", dir.filePath("manca/x.dxf"), {}},
        {"a folder", dir.path(), {}},
        {"a value that is no number", path, "|x1=abc|y1=1|x2=2|y2=2|"},
        {"an overflowing value", path, "|x1=1e400|y1=1|x2=2|y2=2|"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        JobFixture f;
        f.j().setAnteprima(true);
        f.j().AggiungiClasseComando("Linea", "|x1=1|y1=1|x2=2|y2=2|");
        if (!c.comando.isEmpty()) f.j().AggiungiClasseComando("Linea", c.comando);
        f.j().endDoc();
        QString errore;
        EXPECT_FALSE(CreaDXF(f.j(), c.target, &errore));
        EXPECT_FALSE(errore.isEmpty());
        // The old file keeps its content, and the directory still holds only that file, so a
        // failure leaves no partial or temporary file behind.
        EXPECT_EQ(leggiTutto(path), "vecchio");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        if (!c.comando.isEmpty()) {
            EXPECT_TRUE(errore.contains("Linea"));
        }
    }
    // And then a success replaces it.
    JobFixture f;
    f.j().setAnteprima(true);
    f.j().AggiungiClasseComando("Linea", "|x1=1|y1=1|x2=2|y2=2|");
    f.j().endDoc();
    QString errore;
    ASSERT_TRUE(CreaDXF(f.j(), path, &errore)) << errore.toStdString();
    EXPECT_TRUE(leggiDxf(path).ok);
    EXPECT_NE(leggiTutto(path), "vecchio");
}

TEST(CreaDxf, MemoLinesAlwaysMoveOnAndPolylinesScale) {
    // A one-character wrap width still consumes the text; a polyline of many
    // vertices is written whole.
    QTemporaryDir dir;
    JobFixture f;
    f.j().setAnteprima(true);
    // With NCar=1, "abc" wraps into three one-character lines, each still taking up its character.
    f.j().AggiungiClasseComando("Testo Esteso",
                                "|Testo=abc|x1=0|y1=0|NCar=1|Interlinea=1|Carattere=Arial|"
                                "Altezza=5|");
    QString poly = "|nVert=20000|";
    for (int k = 1; k <= 20000; ++k)
        poly += QString("x%1=%2|y%1=%3|").arg(k).arg(k % 200).arg(k / 200);
    f.j().AggiungiClasseComando("Polilinea", poly);
    f.j().endDoc();
    const QString path = dir.filePath("m.dxf");
    QString errore;
    ASSERT_TRUE(CreaDXF(f.j(), path, &errore)) << errore.toStdString();
    const Lettura r = leggiDxf(path);
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    const QJsonArray e = r.dxf["entities"].toArray();
    // Three texts plus the one polyline.
    ASSERT_EQ(e.size(), 4);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(e[k].toObject()["text"].toString(), QString("abc")[k]);
    const QJsonArray pts = e[3].toObject()["points"].toArray();
    ASSERT_EQ(pts.size(), 20000);
    EXPECT_NEAR(pts[19999].toArray()[0].toDouble(), 10 + 0, 0.001);
    // The expected y uses 297 as the page height: 297 − 100.
    EXPECT_NEAR(pts[19999].toArray()[1].toDouble(), 297 - 100, 0.001);
}
