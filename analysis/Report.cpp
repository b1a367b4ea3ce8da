/*
 * Builds the analysis report as formatted runs and hands them on as plain lines or as text in a
 * document. ReportWriter keeps a current character format, which ImpostaCarattere, the setters and
 * subscript change; write copies that format into a new run or extends the last one. The
 * fixed-width and climatic helpers here are also used by the print layout, so the two outputs
 * share their texts.
 */
#include "Report.h"

#include <QTextCharFormat>
#include <QTextCursor>

#include "DatiAnalisi.h"
#include "VbConv.h"

namespace {
const QString kCourier = QStringLiteral("Courier New");
const QString kLf = QStringLiteral("\n");
constexpr int kBlack = 0;
constexpr int kBlue = 9;
}  // namespace

// Only the low four bits choose the colour: kBlue, 9, gives (0,0,255), and 17 wraps to 1, which is
// (0,0,128).
QColor paletteColor(int index) {
    static const QRgb palette[16] = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
    return QColor(palette[index & 15]);
}

ReportWriter::ReportWriter() {
    current.font = kCourier;
    current.color = paletteColor(kBlack);
}

void ReportWriter::setColor(int colorIndex) {
    current.color = paletteColor(colorIndex);
}

// Font, size and colour are always replaced, and only "Normale" clears the flags and the offset.
// Other styles add to what is already set, so "Sottolineato" after "Grassetto" gives bold
// underlined text. "Apice" and "Pedice" move the baseline without changing the size, no style sets
// strike, and an unknown name changes only font, size and colour.
void ReportWriter::ImpostaCarattere(const QString& font, double size, const QString& style,
                                    int colorIndex) {
    current.size = size;
    current.font = font;
    setColor(colorIndex);
    if (style == QLatin1String("Normale")) {
        current.bold = current.italic = current.strike = current.underline = false;
        current.offsetTwips = 0;
    } else if (style == QLatin1String("Grassetto")) {
        current.bold = true;
    } else if (style == QLatin1String("Corsivo")) {
        current.italic = true;
    } else if (style == QLatin1String("Sottolineato")) {
        current.underline = true;
    } else if (style == QLatin1String("SottolineatoGrassetto")) {
        current.bold = current.underline = true;
    } else if (style == QLatin1String("Apice")) {
        current.offsetTwips = 45;
    } else if (style == QLatin1String("Pedice")) {
        current.offsetTwips = -40;
    }
}

// Each run takes a copy of the current format, so later format changes leave written runs alone;
// empty text adds no run.
void ReportWriter::write(const QString& text) {
    if (text.isEmpty()) return;
    ReportRun r = current;
    r.text = text;
    // Consecutive runs of one format are one run.
    if (!out.isEmpty()) {
        ReportRun& last = out.last();
        if (last.font == r.font && last.size == r.size && last.color == r.color &&
            last.bold == r.bold && last.italic == r.italic && last.underline == r.underline &&
            last.strike == r.strike && last.offsetTwips == r.offsetTwips) {
            last.text += text;
            return;
        }
    }
    out << r;
}

// Ends at 10 points and offset 0 whatever came before, so a caller writing at another size, or at
// an Apice offset, must set it again afterwards.
void ReportWriter::subscript(const QString& text) {
    current.size = 8;
    current.offsetTwips = -40;
    write(text);
    current.size = 10;
    current.offsetTwips = 0;
}

QString paddedText(const QString& text) {
    auto fit = [](const QString& s) { return s.left(59).leftJustified(59, QLatin1Char(' ')); };
    // fit cuts to 59 characters and pads with blanks to 59. Each pass appends " ." to the trimmed
    // text: a 3-character text grows 3, 5, ... 57, 59 and stops, while a 4-character one stops at
    // 58 and gets one padding blank.
    QString s = fit(text);
    while (vb::Trim(s).size() < 58) s = fit(vb::Trim(s) + QStringLiteral(" ."));
    return s;
}

QString valueField(float value) {
    return vb::FormatText(vb::Format(value, QStringLiteral("##0.00")),
                          QStringLiteral("@@@@@@ daN/mq"));
}

// The same six-wide number as valueField, with blanks and a double quote where the unit would be,
// marking the value as following the row above.
QString dittoField(float value) {
    return vb::FormatText(vb::Format(value, QStringLiteral("##0.00")),
                          QStringLiteral("@@@@@@   ")) +
           QLatin1Char('"');
}

namespace {

// A group of ticked rows: first row with its value field, the others with ditto fields.
template <size_t N>
void writeRows(ReportWriter& w, const std::array<float, N>& active,
               const std::array<QString, N>& descr, const std::array<float, N>& values) {
    bool first = true;
    // Starts at 1 because element 0 is unused; only rows ticked exactly 1 print, the first with
    // the unit and the rest with a ditto mark.
    for (size_t j = 1; j < N; ++j) {
        if (active[j] != 1) continue;
        w.write(QStringLiteral("     "));
        w.write(paddedText(descr[j]));
        w.write(QStringLiteral("    ="));
        w.write(first ? valueField(values[j]) : dittoField(values[j]));
        w.write(kLf);
        first = false;
    }
}

// Differs from variableHeading only in the colour of the five leading blanks, blue here and black
// there. Both leave the format at Courier New 10, plain and blue, for the lines that follow.
void groupHeading(ReportWriter& w, const QString& title) {
    w.ImpostaCarattere(kCourier, 10, QStringLiteral("Normale"), kBlue);
    w.write(QStringLiteral("     "));
    w.ImpostaCarattere(kCourier, 10, QStringLiteral("Sottolineato"), kBlack);
    w.write(title);
    w.ImpostaCarattere(kCourier, 10, QStringLiteral("Normale"), kBlue);
    w.write(kLf);
}

void variableHeading(ReportWriter& w, const QString& title) {
    w.ImpostaCarattere(kCourier, 10, QStringLiteral("Normale"), kBlack);
    w.write(QStringLiteral("     "));
    w.ImpostaCarattere(kCourier, 10, QStringLiteral("Sottolineato"), kBlack);
    w.write(title);
    w.ImpostaCarattere(kCourier, 10, QStringLiteral("Normale"), kBlue);
    w.write(kLf);
}

}  // namespace

QString climaticHeading(const DatiAnalisi& d, bool snow) {
    const QString title = snow ? QStringLiteral("CARICO NEVE") : QStringLiteral("CARICO VENTO");
    const QString dm2018 = QStringLiteral("2018");
    // named is true when either load is present and follows 2018; then each heading names its own
    // edition, so snow under 2008 with wind under 2018 gives "CARICO NEVE (D.M. 14/01/2008):".
    // With no 2018 load, the heading is the bare title and a colon.
    const bool named = (d.CaricoNeve != 0 && d.NormaNeve == dm2018) ||
                       (d.CaricoVento != 0 && d.NormaVento == dm2018);
    if (!named) return title + QLatin1Char(':');
    const bool is2018 = (snow ? d.NormaNeve : d.NormaVento) == dm2018;
    return title +
           (is2018 ? QStringLiteral(" (D.M. 17/01/2018):") : QStringLiteral(" (D.M. 14/01/2008):"));
}

QStringList climaticPlaceLines(const DatiAnalisi& d, bool snow) {
    QStringList lines;
    const QString& luogo = snow ? d.LuogoNeve : d.LuogoVento;
    if (!luogo.isEmpty()) lines << QStringLiteral("LUOGO: ") + luogo;
    // The return period is compared as text, so only the exact "50" is left out.
    if (!snow && d.NormaVento == QLatin1String("2018") && d.TrVento != QLatin1String("50"))
        lines << QStringLiteral("PERIODO DI RITORNO TR=") + d.TrVento + QStringLiteral(" anni");
    return lines;
}

namespace {

void rule(ReportWriter& w) {
    // 62 blanks and 20 dashes put the rule over the total written after it.
    w.write(QString(62, QLatin1Char(' ')) + QString(20, QLatin1Char('-')));
    w.write(kLf);
}

// The two line feeds leave a blank line after each total; k and n are set as a subscript, for
// example Qk2.
void totalLine(ReportWriter& w, const QString& description, int n, float value) {
    w.write(QStringLiteral("     "));
    w.write(paddedText(description));
    w.write(QStringLiteral(" Q"));
    w.subscript(QStringLiteral("k") + QString::number(n));
    w.write(QStringLiteral("="));
    w.write(valueField(value));
    w.write(kLf);
    w.write(kLf);
}

QString f2(float v) {
    return vb::Format(v, QStringLiteral("##0.00"));
}

}  // namespace

QList<ReportRun> buildReport(const DatiAnalisi& d) {
    ReportWriter w;
    // n counts the Qk totals in the order long duration, short duration, snow, wind, as the print
    // layout does.
    int n = 0;

    // Title
    w.ImpostaCarattere(kCourier, 10, QStringLiteral("Normale"), kBlack);
    w.write(QStringLiteral("     "));
    w.ImpostaCarattere(kCourier, 10, QStringLiteral("SottolineatoGrassetto"), kBlack);
    w.write(QStringLiteral("ANALISI DEI CARICHI"));
    w.write(kLf);
    w.ImpostaCarattere(kCourier, 10, QStringLiteral("Normale"), kBlue);
    w.write(kLf);

    // Permanent loads and self weight
    groupHeading(w, QStringLiteral("CARICHI PERMANENTI:"));
    // The six-blank indent is written at 8 points, before the size is set back to 10 for the text.
    w.ImpostaCarattere(kCourier, 8, QStringLiteral("Normale"), kBlue);
    w.write(QStringLiteral("      "));
    w.setSize(10);
    w.write(paddedText(QStringLiteral("PESO PROPRIO: ") + d.DescrPesoProprio));
    w.write(QStringLiteral(" G"));
    w.subscript(QStringLiteral("1"));
    w.write(QStringLiteral(" ="));
    w.write(valueField(d.PesoProprio));
    w.write(kLf);
    w.write(kLf);

    if (d.TotPermanenti > 0) {
        groupHeading(w, QStringLiteral("CARICHI PERMANENTI NON STRUTTURALI:"));
        writeRows(w, d.PermAttivo, d.PermDescr, d.PermValore);
        rule(w);
        // 64 blanks and " G" put the symbol in the totals column under the rule; the subscript "2
        // " carries its own trailing blank.
        w.write(QString(64, QLatin1Char(' ')) + QStringLiteral(" G"));
        w.subscript(QStringLiteral("2 "));
        w.write(QStringLiteral("="));
        w.write(valueField(d.TotPermanenti));
        w.write(kLf);
    }

    if (d.TotLungaDurata > 0) {
        groupHeading(w, QStringLiteral("CARICHI VARIABILI DI LUNGA DURATA:"));
        writeRows(w, d.LDAttivo, d.LDDescr, d.LDValore);
        rule(w);
        ++n;
        w.write(QString(64, QLatin1Char(' ')) + QStringLiteral(" Q"));
        w.subscript(QStringLiteral("k") + QString::number(n));
        w.write(QStringLiteral("="));
        w.write(valueField(d.TotLungaDurata));
        w.write(kLf);
    }

    // Needs both a positive total and a chosen category; the snow and wind sections below print
    // for any nonzero value, negative included.
    if (d.TotBreveRipartito > 0 && d.Categoria != 0) {
        variableHeading(w, QStringLiteral("CARICHI VARIABILI DI BREVE DURATA:"));
        ++n;
        totalLine(w, d.DescrCategoria, n, d.TotBreveRipartito);
    }

    if (d.CaricoNeve != 0) {
        variableHeading(w, climaticHeading(d, true));
        for (const QString& l : climaticPlaceLines(d, true))
            w.write(QStringLiteral("     ") + l + kLf);
        w.write(QStringLiteral("     ZONA ") + d.ZonaNeve + QStringLiteral("     a"));
        w.subscript(QStringLiteral("s"));
        w.write(QStringLiteral("=") + f2(d.QuotaSlm) + QStringLiteral("m.     C"));
        w.subscript(QStringLiteral("E"));
        w.write(QStringLiteral("=") + f2(d.CeNeve) + QStringLiteral("     C"));
        w.subscript(QStringLiteral("t"));
        w.write(QStringLiteral("=") + f2(d.CtNeve) + QStringLiteral("     "));
        // No symbol-encoded font here: the Greek mu is written as itself.
        w.write(QString(QChar(0x03BC)));
        // Only the equals sign and the value are at 8 points; the mu before them stays at 10.
        w.setSize(8);
        w.write(QStringLiteral("=") + f2(d.MuNeve));
        w.setSize(10);
        w.write(kLf);
        ++n;
        totalLine(w, d.FormulaNeve, n, d.CaricoNeve);
    }

    if (d.CaricoVento != 0) {
        variableHeading(w, climaticHeading(d, false));
        for (const QString& l : climaticPlaceLines(d, false))
            w.write(QStringLiteral("     ") + l + kLf);
        w.write(QStringLiteral("     ZONA:") + vb::Str(static_cast<double>(d.ZonaVento)) +
                QStringLiteral("           a"));
        w.subscript(QStringLiteral("s"));
        w.write(QStringLiteral("= ") + f2(d.QuotaSlm) + QStringLiteral("m.    Rug.=\"") +
                d.ClasseRugosita + QStringLiteral("\""));
        w.write(kLf);
        w.write(QStringLiteral("     D"));
        w.subscript(QStringLiteral("mare"));
        w.write(QStringLiteral("=") + f2(d.DistanzaMare) + QStringLiteral("km.     H"));
        w.subscript(QStringLiteral("edif"));
        w.write(QStringLiteral("=") + f2(d.AltezzaEdificio) + QStringLiteral("m.    C"));
        w.subscript(QStringLiteral("esp"));
        // The category is cut or padded to exactly three characters between the quotes.
        w.write(QStringLiteral("=\"") +
                d.CategoriaEsposizione.left(3).leftJustified(3, QLatin1Char(' ')) +
                QStringLiteral("\""));
        w.write(kLf);
        ++n;
        totalLine(w, d.FormulaVento, n, d.CaricoVento);
    }

    w.write(kLf);
    return w.runs();
}

// Writes three blank lines, the free-software line, the title with the version as major.minor, a
// name in Arial 12 between Courier New runs, and then webUrl underlined in blue.
QList<ReportRun> buildBanner(const QString& webUrl, int major, int minor) {
    ReportWriter w;
    w.ImpostaCarattere(kCourier, 10, QStringLiteral("Normale"), kBlack);
    w.write(QStringLiteral("\n\n\n"));
    w.write(QString(21, QLatin1Char(' ')) + QStringLiteral("Software Free\n\n"));
    w.write(QStringLiteral("     ANALISI DEI CARICHI  D.M.14/01/2008 Vers.") +
            vb::Str(static_cast<double>(major)) + QLatin1Char('.') +
            vb::Str(static_cast<double>(minor)) + QStringLiteral("\n\n\n"));
    w.write(QString(23, QLatin1Char(' ')));
    w.ImpostaCarattere(QStringLiteral("Arial"), 12, QStringLiteral("Normale"), kBlack);
    w.write(QStringLiteral("Vortanel"));
    w.ImpostaCarattere(kCourier, 10, QStringLiteral("Normale"), kBlack);
    w.write(QStringLiteral("\n") + QString(20, QLatin1Char(' ')));
    w.ImpostaCarattere(kCourier, 10, QStringLiteral("Sottolineato"), kBlue);
    w.write(webUrl);
    w.setUnderline(false);
    return w.runs();
}

QStringList reportLines(const QList<ReportRun>& runs) {
    QString all;
    // Formats are dropped and only the texts are joined: the runs "A\n" and "\nB\n" give "A", ""
    // and "B" once the empty piece after the last line feed is removed.
    for (const ReportRun& r : runs) all += r.text;
    QStringList lines = all.split(QLatin1Char('\n'));
    // The text ends with a line feed; what follows it is no line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

void appendRuns(QTextCursor& cursor, const QList<ReportRun>& runs) {
    for (const ReportRun& r : runs) {
        QTextCharFormat f;
        f.setFontFamilies({r.font});
        f.setFontPointSize(r.size);
        f.setForeground(r.color);
        f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(r.italic);
        f.setFontUnderline(r.underline);
        f.setFontStrikeOut(r.strike);
        // The offset moves the run off the baseline without the extra shrinking of
        // Qt's own subscript; it is given as a share of the run's line height.
        if (r.offsetTwips != 0) {
            // Twips are twentieths of a point: the subscript's -40 twips are -2 points, and at 8
            // points the offset is 100 × -2 / 9.2, about -21.7, which puts the run below the
            // baseline.
            const double points = r.offsetTwips / 20.0;
            f.setBaselineOffset(100.0 * points / (r.size * 1.15));
        }
        cursor.insertText(r.text, f);
    }
}
