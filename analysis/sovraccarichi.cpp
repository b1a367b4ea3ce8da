/*
 * Gathers the loads on a floor into one record and reports them: own weight, thirteen
 * non-structural permanent rows, five long-duration rows, one of sixteen use categories for
 * short-duration loads, and snow and wind rows. Most edits go through RegistraValori, which checks
 * the active numeric fields and copies them into `dati`, and then through ScriviAnalisi, which
 * rebuilds the report pane from `dati`. Shared flags steer this: ModifDatiCarichi marks unsaved
 * changes that closeEvent asks about, `lettura` stops rewriting while a file is read, and `banner`
 * marks the welcome text, whose click opens `webAddress`. The constructor's order matters:
 * misuraTesti fixes extraWidth and extraHeight before the build functions place anything, and the
 * pane must exist before larghezzaPerResoconto measures it.
 */
#include "sovraccarichi.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "AnalysisFile.h"
#include "CodePage1252.h"
#include "Prompter.h"
#include "Report.h"
#include "StampaAnalisi.h"
#include "Twips.h"
#include "VbConv.h"

#ifndef TESSARO_WEB_URL
// Defaults apply only when the build defines none; the help file is opened by the Help button and
// the web address by a click on the banner.
#define TESSARO_WEB_URL "https://www.example.com/tessaro"
#endif
#ifndef TESSARO_HELP_FILE
#define TESSARO_HELP_FILE "Tessaro DM2008.pdf"
#endif
#ifndef TESSARO_VERSION_MAJOR
// The version numbers are only written into the banner by scriviBanner.
#define TESSARO_VERSION_MAJOR 1
#define TESSARO_VERSION_MINOR 0
#endif

using platform::twipsToPx;

namespace {

// Index 0 is empty so that rows 1 to 13 share indices with chkPerm, lblPerm and txtPerm. Rows 1 to
// 9 keep their caption as the stored description, row 10 takes a partition range from Combo1, and
// rows 11 to 13 take the text the user types.
const char* const kPermCaptions[14] = {
    "",
    "Intonaco  (1,5cm)  . . . . . . . . . . . . . . . . . . . . . . . . . .",
    "Malta di allettamento (3,0cm) . . . . . . . . . . . . . . . . . . .",
    "Pavimento in gomma, linoleum, etc. . . . . . . . . . . . . . .",
    "Pavimento in legno . . . . . . . . . . . . . . . . . . . . . . . . . .",
    "Pavimento in ceramica, gres, graniglia . . . . . . . . . . . .",
    "Pavimento in marmo . . . . . . . . . . . . . . . . . . . . . . . . ",
    "Coibente Termico . . . . . . . . . . . . . . . . . . . . . . . . . . .",
    "Manto impermeabilizzante di asfalto e simili . . . . . . . . .",
    "Tegole (embrici e coppi) . . . . . . . . . . . . . . . . . . . . . . . ",
    "Tramezzi..",
    "Altro..",
    "Altro..",
    "Altro..",
};

// Defaults use a decimal comma, the same separator eventFilter types for '.'; rows 11 to 13 start
// empty for the user to fill.
const char* const kPermDefaults[14] = {"",      "30,00", "50,00", "10,00", "25,00",
                                       "40,00", "80,00", "10,00", "30,00", "60,00",
                                       "40,00", "",      "",      ""};

// Entry k of Combo1 writes kTramezziValore[k] into row 10's value. For example, index 1 ("1.00 <
// P/ml <= 2.00") puts "80,00".
const char* const kTramezzi[5] = {
    "0.00 <= P/ml <= 1.00 KN/m", "1.00 < P/ml <= 2.00 KN/m", "2.00 < P/ml <= 3.00 KN/m",
    "3.00 < P/ml <= 4.00 KN/m",  "4.00 < P/ml <= 5.00 KN/m",
};
const char* const kTramezziValore[5] = {"40,00", "80,00", "120,00", "160,00", "200,00"};

// One use category: its caption, its distributed value (daN/m²) and its concentrated value (daN),
// indexed 1 to 16 like Option1, Text2 and Text3.
struct Categoria {
    const char* caption;
    const char* ripartito;
    const char* concentrato;
};
// Row 16, "Altro:", takes its description from Text14. misuraTesti measures only rows 1 to 15,
// because buildTab3 sizes row 16 to its own caption.
const Categoria kCategorie[17] = {
    {"", "", ""},
    {"Ambienti ad uso residenziale . . . . . . . . . . . . . . . . ", "200", "200"},
    {"Uffici non aperti al pubblico . . . . . . . . . . . . . . . . .", "200", "200"},
    {"Uffici aperti al pubblico . . . . . . . . . . . . . . . . . . . .", "300", "200"},
    {"Ospedali, ristoranti, caffè, banche, scuole . . . . . . .", "300", "200"},
    {"Balconi, ballatoi, scale, sale convegni, cinema . . . .", "400", "400"},
    {"Musei, sale per esposizioni, stazioni ferroviarie, . . . ", "500", "500"},
    {"Negozi . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .", "400", "400"},
    {"Centri commerciali, mercati, grandi magazzini, . . . .", "500", "500"},
    {"Biblioteche, archivi, magazzini, depositi, laboratori . .", "600", "600"},
    {"Ambienti ad uso industriale, da valutarsi  . . . . . . . .", "0,00", "0,00"},
    {"Rimesse e parcheggi di automezzi P<= 30 kN . . . . .", "250", "100"},
    {"Rimesse e parcheggi di automezzi P> 30 kN . . . . .", "0,00", "0,00"},
    {"Coperture e sottotetti accessibili sola manutenzione .", "50", "120"},
    {"Coperture praticabili . . . . . . . . . . . . . . . . . . . . . . .", "0,00", "0,00"},
    {"Coperture speciali (impianti, eliporti, altri)  . . . . . . . .", "0,00", "0,00"},
    {"Altro:", "0,00", "0,00"},
};

// RegistraValori shows this for the first rejected field and keeps it in valoreRifiutato, which it
// clears at the start of each call.
const QString kMsgCarico = QStringLiteral("Inserire Carico Con formato numerico corretto.");
// Shown by txtVLDChanged while a long-duration value is typed, not only when the record is
// written.
const QString kMsgValoreLD =
    QStringLiteral("Inserire Valore Carico con formato numerico corretto.");

// A load value the record can hold: numeric and small enough that the
// single-precision totals of up to sixteen rows stay finite.
bool numeroValido(const QString& text) {
    // A text that does not parse is refused; the bound means sixteen rows at the limit sum to at
    // most FLT_MAX.
    const auto v = vb::parseNumber(text);
    return v && std::fabs(*v) <= FLT_MAX / 16;
}

// A number that fits in single precision (totals may exceed a row's bound).
bool numeroSingolo(const QString& text) {
    const auto v = vb::parseNumber(text);
    return v && std::fabs(*v) <= FLT_MAX;
}

// Anything that fails numeroSingolo reads as zero, so a bad field adds nothing when it is used as
// a number.
float numero(const QString& text) {
    return numeroSingolo(text) ? vb::CSng(text) : 0.0f;
}

// The tables are UTF-8 literals holding characters such as "²" and "è".
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// The window uses no layouts: every control gets a fixed pixel rectangle, so each place call is
// where extraWidth and extraHeight must be added.
void place(QWidget* w, int x, int y, int width, int height) {
    w->setGeometry(x, y, width, height);
}

// Enabled fields are white; disabled ones take the button face.
void setFieldState(QWidget* w, bool on) {
    w->setEnabled(on);
    QPalette p = w->palette();
    const QColor c = on ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// Default height 16 suits a single-line caption.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h = 16) {
    auto* l = new QLabel(text, parent);
    place(l, x, y, w, h);
    return l;
}

// The window's icon: a slab under a distributed load.
QIcon icona() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 0, 255));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    p.setPen(QPen(Qt::white, 2));
    for (int x = 7; x <= 25; x += 6) {
        p.drawLine(QPointF(x, 6), QPointF(x, 16));
        p.drawLine(QPointF(x - 3, 13), QPointF(x, 16));
        p.drawLine(QPointF(x + 3, 13), QPointF(x, 16));
    }
    p.fillRect(QRectF(4, 19, 24, 6), Qt::white);
    return QIcon(pm);
}

// Refuses what the analysis file's code page cannot hold.
class Cp1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    // Returning Invalid rather than Intermediate means a keystroke or paste that brings in a
    // character outside the code page is refused outright.
    State validate(QString& input, int&) const override {
        return platform::fitsCp1252(input) ? Acceptable : Invalid;
    }
};

}  // namespace

// The flags make a tool window with a title and a close button only. showModal and stampa are held
// as replaceable callables; the defaults run the dialog modally and print `dati` with the preview
// option taken from AnteprimaStampa.
sovraccarichi::sovraccarichi(platform::SettingsStore& settings, platform::Prompter& prompter,
                             platform::Shell& shell, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      settings(settings),
      prompter(prompter),
      shell(shell) {
    helpFile = QString::fromUtf8(TESSARO_HELP_FILE);
    webAddress = QString::fromUtf8(TESSARO_WEB_URL);
    // The default returns the dialog's exec result.
    showModal = [](QDialog& dlg) { return dlg.exec(); };
    stampa = [this](const DatiAnalisi& d) {
        OpzioniStampa opzioni;
        opzioni.anteprima = AnteprimaStampa;
        ::StampaAnalisi(d, this->prompter, opzioni);
    };

    setWindowTitle(QStringLiteral("Tessaro D.M. 14/01/2008"));
    setWindowIcon(icona());
    // The calculators' type: one look across the program's windows.
    QFont f = font();
    f.setPointSizeF(8);
    setFont(f);
    // Positions and sizes in this file come in twips and are turned into pixels by twipsToPx.
    move(twipsToPx(120), twipsToPx(1515));

    // The four pages are added in a fixed order, because buildTab1 to buildTab4 take widget(0) to
    // widget(3).
    SSTab1 = new QTabWidget(this);
    const QStringList tabs = {
        QStringLiteral("Permanenti"), QStringLiteral("Variabili Lunga Durata"),
        QStringLiteral("Variabili Breve Durata"), QStringLiteral("Istantanei")};
    for (const QString& t : tabs) SSTab1->addTab(new QWidget, t);
    // With no scroll buttons and no eliding, every tab title shows whole; misuraTesti widens the
    // window by the tab bar's size hint to allow for this.
    SSTab1->tabBar()->setUsesScrollButtons(false);
    SSTab1->tabBar()->setElideMode(Qt::ElideNone);
    SSTab1->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 3px 5px; margin-right: 1px; border: 1px solid #a9a9a9;"
        " border-bottom: none; border-top-left-radius: 3px; border-top-right-radius: 3px;"
        " background: #e4e4e4; }"
        "QTabBar::tab:selected { background: #f6f6f6; margin-top: 0px; }"
        "QTabBar::tab:!selected { margin-top: 2px; }"));
    // Runs after the tab bar exists, since it measures it, and before every build function, since
    // they all read extraWidth or extraHeight.
    misuraTesti();
    place(SSTab1, twipsToPx(165), twipsToPx(165), twipsToPx(5355) + extraWidth,
          twipsToPx(5475) + extraHeight);
    buildTab1(SSTab1->widget(0));
    buildTab2(SSTab1->widget(1));
    buildTab3(SSTab1->widget(2));
    buildTab4(SSTab1->widget(3));
    buildPaneAndBar();
    // The design size, grown by what the texts need, and wide enough for a whole
    // report line; a stored placement wins over it. The size is the outer one: the
    // frame is taken off once it is known.
    resize(std::max(twipsToPx(13125) + extraWidth, larghezzaPerResoconto()),
           twipsToPx(9540) + extraHeight);
    // Recorded after the resize so that it holds the design outer size, not the later placement.
    pendingOuterSize = size();
    connectHandlers();
    // What a file record cannot hold cannot be typed.
    auto* cp1252 = new Cp1252Validator(this);
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (e->isReadOnly()) continue;
        // Longer limits, such as txtPP's 40, are cut to kTsrMaxText; value fields already at 6
        // keep their limit. Read-only totals are skipped because they are never typed into.
        if (e->maxLength() > kTsrMaxText) e->setMaxLength(kTsrMaxText);
        e->setValidator(cp1252);
    }

    // The window's load.
    SSTab1->setCurrentIndex(0);
    // This may move and resize the window; larghezzaSalvata reports whether it set the width,
    // which decides whether the clamp below applies.
    Leggi_Parametri_Registro_Sovraccarichi();
    // A width of our own choosing never reaches past the screen the window opens on.
    if (!larghezzaSalvata) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // Example: available right edge at 1919 and x at 100 give room 1820; a width of 1900
            // shrinks to 1820, never below the design width.
            const int room = screen->availableGeometry().right() + 1 - x();
            if (room > 0 && width() > room) {
                resize(std::max(room, twipsToPx(13125) + extraWidth), height());
                // Keeps the pending outer size in step with the narrowed width.
                if (pendingOuterSize) pendingOuterSize->setWidth(width());
            }
        }
    }
    posizionaOggetti();
    // An unsaved analysis is shown under this name in the bottom bar.
    PercorsoAnalisi = QStringLiteral("Senza Nome");
    fileNameField->setText(PercorsoAnalisi);
    ImpostaCarNeve();
    ImpostaCarVento();
    // Written last, so the pane opens on the banner rather than on a report; ScriviAnalisi then
    // starts its first report at the top left.
    scriviBanner();
}

sovraccarichi::~sovraccarichi() = default;

// Value fields are right-aligned and carry the "valueField" property, which is what eventFilter
// checks before turning '.' into ','.
QLineEdit* sovraccarichi::valueField(QWidget* parent, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setProperty("valueField", true);
    e->installEventFilter(this);
    return e;
}

// --- Layout --------------------------------------------------------------------------------
// The design's places hold at the design type; where the window's type needs more
// room, the columns of values move right and the rows grow, so no caption is cut.

namespace {

const QString kCaptionG2 = u("Carico Permanente non Strutturale (daN/m²)  G<sub>2</sub> =");
const QString kCaptionQ1 = u("Carico Variabile di Lunga Durata (daN/m²)  Q<sub>1,k</sub> =");
const QString kCaptionQ2 = u("Carico Variabile di Breve Durata (daN/m²)  Q<sub>2,k</sub> =");
const QString kCaptionQ3 = u("Carico Neve (daN/m²)  Q<sub>3,k</sub> =");
const QString kCaptionQ4 = u("Carico Vento (daN/m²)  Q<sub>4,k</sub> =");
const QString kRiferimento = QStringLiteral("(Vedi art. 4.4.4 e Tab. 4.4.I - DM.14/01/2008)");
const QString kNotaLungaDurata = QStringLiteral(
    "NB. (Vedi art. 4.4.4 e Tab. 4.4.I - DM.14/01/2008)          Appartengono alla classe "
    "di Lunga Durata i carichi permanenti suscettibili di cambiamento durante il normale "
    "esercizio della struttura e i carichi  variabili relativi a magazzini e depositi.");

// The width a control of kind W needs to show `text` whole in `font`.
template <class W>
int captionWidth(const QFont& font, const QString& text) {
    W probe(text);
    probe.setFont(font);
    return probe.sizeHint().width();
}

}  // namespace

// Row pitch of the permanent rows: at least 18, or the font height plus 5. A height of 13 gives
// 18; a height of 16 gives 21.
int sovraccarichi::passoPermanenti() const {
    return std::max(18, QFontMetrics(font()).height() + 5);
}

// Row pitch of the category rows: at least 16, or the font height plus 4.
int sovraccarichi::passoBreve() const {
    return std::max(16, QFontMetrics(font()).height() + 4);
}

// Width of each category value column: the largest of 48, the "Concentrati" heading plus 4, and a
// seven-character value plus 12.
int sovraccarichi::colonnaBreve() const {
    const QFontMetrics fm(font());
    return std::max({48, fm.horizontalAdvance(QStringLiteral("Concentrati")) + 4,
                     fm.horizontalAdvance(QStringLiteral("0000,00")) + 12});
}

// The y of the first category row: 15, then three heading lines (the common heading, the column
// names, the units), then 2.
int sovraccarichi::intestazioneBreve() const {
    return 15 + 3 * QFontMetrics(font()).height() + 2;
}

// extraWidth is the largest amount by which any caption exceeds its design width, or 0. For
// example, if the G2 caption needs 280 against 262 and nothing needs more, every column moves
// right by 18.
void sovraccarichi::misuraTesti() {
    const QFont f = font();
    int wide = 0;
    auto over = [&](int needed, int designed) { wide = std::max(wide, needed - designed); };
    // Rows 10 to 13 are left out because buildTab1 sizes their captions to their own text.
    for (int i = 1; i <= 9; ++i) over(captionWidth<QLabel>(f, u(kPermCaptions[i])), 250);
    over(captionWidth<QLabel>(f, kCaptionG2), 262);
    over(captionWidth<QLabel>(f, kCaptionQ1), 262);
    const int column = colonnaBreve();
    int categories = 0;
    for (int i = 1; i <= 15; ++i)
        categories = std::max(categories, captionWidth<QRadioButton>(f, u(kCategorie[i].caption)));
    // A category row needs its indent, the caption, a gap, both value columns and the frame's
    // right margin within the 343-wide box.
    over(6 + categories + 8 + 2 * column + 2 + 7, 343);
    over(captionWidth<QLabel>(f, kCaptionQ2) + 2 * column + 9, 343);
    over(captionWidth<QLabel>(f, kRiferimento), 330);
    over(captionWidth<QLabel>(f, kCaptionQ3), 256);
    over(captionWidth<QLabel>(f, kCaptionQ4), 256);
    over(SSTab1->tabBar()->sizeHint().width() + 4, 357);
    extraWidth = std::max(0, wide);

    // Heights of the pages' contents against the design page.
    QLabel nota(kNotaLungaDurata);
    nota.setFont(f);
    nota.setWordWrap(true);
    const int fieldRow = std::max(20, QFontMetrics(f).height() + 6);
    // Content heights of the four pages in order; each repeats the sums its build function uses
    // for its rows and totals.
    const int pages[] = {
        50 + 20 + 13 * passoPermanenti() + 6 + 4 + fieldRow,
        180 + nota.heightForWidth(330 + extraWidth),
        intestazioneBreve() + 16 * passoBreve() + 4 + 4 + fieldRow,
        124 + 78 + 4,
    };
    // The room on a page is the design height less the tab bar and 6; extraHeight is what the
    // tallest page needs beyond it.
    const int available = twipsToPx(5475) - SSTab1->tabBar()->sizeHint().height() - 6;
    extraHeight = std::max(0, *std::max_element(std::begin(pages), std::end(pages)) - available);
}

// The width the window needs to show a full report line: the pane's x, 84 characters of 10-point
// Courier, the document margins, the frame, a scroll bar, 4 pixels and a right border. It reads
// RichTextBox1, so it must follow buildPaneAndBar.
int sovraccarichi::larghezzaPerResoconto() const {
    // The longest report line is about 84 characters of 10-point Courier.
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(10);
    const int line = static_cast<int>(
        std::ceil(QFontMetricsF(courier).horizontalAdvance(QString(84, QLatin1Char('0')))));
    const int pane = line + 2 * static_cast<int>(RichTextBox1->document()->documentMargin()) +
                     2 * RichTextBox1->frameWidth() +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    return RichTextBox1->x() + pane + twipsToPx(400);
}

// Builds the own-weight group and thirteen permanent rows. Each row has a checkbox, a caption (a
// click on it toggles the box through eventFilter) and a value field that stays disabled until the
// row is ticked.
void sovraccarichi::buildTab1(QWidget* page) {
    const int dx = extraWidth;
    const int step = passoPermanenti(), rowH = step - 1;
    auto* pp = new QGroupBox(QStringLiteral("Peso Proprio  (daN/mq)"), page);
    place(pp, 4, 2, 343 + dx, 46);
    txtPP = new QLineEdit(pp);
    txtPP->setMaxLength(40);
    place(txtPP, 8, 20, 258 + dx, 20);
    txtVPP = valueField(pp, 6);
    txtVPP->setText(QStringLiteral("0,00"));
    place(txtVPP, 274 + dx, 20, 60, 20);

    auto* perm = new QGroupBox(u("Permanenti non Strutturali  (daN/m²) "), page);
    const int permH = 20 + 13 * step + 6;
    place(perm, 4, 50, 343 + dx, permH);
    constexpr int row0 = 20;
    // The list and fields of rows 10 to 13 start after their captions.
    const int after10 = 23 + std::max(60, captionWidth<QLabel>(font(), u(kPermCaptions[10])));
    const int after11 = 23 + std::max(45, captionWidth<QLabel>(font(), u(kPermCaptions[11])));
    for (int i = 1; i <= 13; ++i) {
        const int y = row0 + (i - 1) * step;
        chkPerm[i] = new QCheckBox(perm);
        place(chkPerm[i], 6, y + (rowH - 16) / 2, 16, 16);
        lblPerm[i] = new QLabel(u(kPermCaptions[i]), perm);
        lblPerm[i]->installEventFilter(this);
        // Row 10 and rows 11 to 13 are narrowed to their own caption; rows 1 to 9 take the full
        // caption width.
        place(lblPerm[i], 23, y, i == 10 ? after10 - 23 : (i > 10 ? after11 - 23 : 250 + dx), rowH);
        txtPerm[i] = valueField(perm, 6);
        txtPerm[i]->setText(u(kPermDefaults[i]));
        place(txtPerm[i], 276 + dx, y, 58, rowH);
        setFieldState(txtPerm[i], false);
    }
    Combo1 = new QComboBox(perm);
    for (const char* t : kTramezzi) Combo1->addItem(u(t));
    // No range is chosen at first, so row 10 keeps its default value; the index handler ignores
    // -1.
    Combo1->setCurrentIndex(-1);
    // Combo1 sits on row 10, which is row0 plus nine steps.
    place(Combo1, after10 + 1, row0 + 9 * step, 273 + dx - after10 - 1, rowH);
    setFieldState(Combo1, false);
    for (int k = 1; k <= 3; ++k) {
        txtDescrPerm[k] = new QLineEdit(perm);
        // Description k sits on row 10 + k, beside the "Altro.." captions.
        place(txtDescrPerm[k], after11 + 2, row0 + (9 + k) * step, 273 + dx - after11 - 2, rowH);
        setFieldState(txtDescrPerm[k], false);
    }

    // The G2 total sits just below the permanent group.
    const int y = 50 + permH + 4;
    auto* lbl = label(page, kCaptionG2, 8, y, 262 + dx, 20);
    lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtValPerm = new QLineEdit(page);
    txtValPerm->setReadOnly(true);
    txtValPerm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(txtValPerm, 278 + dx, y, 66, 20);
}

// Five free rows of description and value; both fields of a row are enabled only while its box is
// ticked.
void sovraccarichi::buildTab2(QWidget* page) {
    const int dx = extraWidth;
    auto* box = new QGroupBox(u("Variabili Lunga Durata  (daN/m²)"), page);
    place(box, 4, 2, 343 + dx, 136);
    for (int i = 1; i <= 5; ++i) {
        const int y = 21 + (i - 1) * 22;
        chkLD[i] = new QCheckBox(box);
        place(chkLD[i], 6, y + 2, 16, 16);
        txtLD[i] = new QLineEdit(box);
        place(txtLD[i], 26, y, 240 + dx, 20);
        setFieldState(txtLD[i], false);
        txtVLD[i] = valueField(box, 6);
        txtVLD[i]->setText(QStringLiteral("0,00"));
        place(txtVLD[i], 274 + dx, y, 60, 20);
        setFieldState(txtVLD[i], false);
    }
    auto* lbl = label(page, kCaptionQ1, 8, 140, 262 + dx, 20);
    lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtValLD = new QLineEdit(page);
    txtValLD->setReadOnly(true);
    txtValLD->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(txtValLD, 278 + dx, 140, 66, 20);

    auto* nota = label(page, kNotaLungaDurata, 10, 180, 330 + dx, 90);
    nota->setWordWrap(true);
    nota->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The note grows to fit its wrapped text and is never shorter than 90.
    nota->resize(nota->width(), std::max(90, nota->heightForWidth(nota->width())));
}

// Sixteen exclusive radio buttons in `categorie`, with ids 1 to 16, and two value fields each;
// only the chosen category's fields are enabled.
void sovraccarichi::buildTab3(QWidget* page) {
    const int dx = extraWidth;
    const int w = colonnaBreve(), step = passoBreve(), row0 = intestazioneBreve();
    const int line = QFontMetrics(font()).height();
    // The value columns keep to the right of the frame; the captions take the rest.
    const int boxW = 343 + dx, col3 = boxW - 7 - w, col2 = col3 - 2 - w;
    auto* box = new QGroupBox(u("Variabili Breve Durata  (daN/m²)"), page);
    const int boxH = row0 + 16 * step + 4;
    place(box, 4, 0, boxW, boxH);
    categorie = new QButtonGroup(this);
    categorie->setExclusive(true);
    auto head = [&](const QString& text, int x, int y, int width) {
        auto* l = label(box, text, x, y, width, line);
        l->setAlignment(Qt::AlignCenter);
    };
    // The common heading is centred over both columns, inside the frame.
    const int both =
        std::max(2 * w + 2, captionWidth<QLabel>(font(), QStringLiteral("Carichi Verticali")));
    // The heading is centred over both columns but kept inside the frame. With the example above
    // and a width of 98: (238 + 288 + 48 - 98) / 2 = 238, and min(238, 343 - 2 - 98 = 243) is 238.
    head(QStringLiteral("Carichi Verticali"),
         std::min((col2 + col3 + w - both) / 2, boxW - 2 - both), 15, both);
    head(QStringLiteral("Ripartiti"), col2, 15 + line, w);
    head(QStringLiteral("Concentrati"), col3, 15 + line, w);
    head(u("daN/m²"), col2, 15 + 2 * line, w);
    head(QStringLiteral("daN"), col3, 15 + 2 * line, w);
    const int altro = captionWidth<QRadioButton>(font(), u(kCategorie[16].caption));
    for (int i = 1; i <= 16; ++i) {
        const int y = row0 + (i - 1) * step;
        Option1[i] = new QRadioButton(u(kCategorie[i].caption), box);
        Option1[i]->setToolTip(Option1[i]->text());
        categorie->addButton(Option1[i], i);
        Option1[i]->installEventFilter(this);
        // Row 16 is only as wide as its caption, so Text14 fits after it on the same row.
        place(Option1[i], 6, y, i == 16 ? altro : col2 - 8 - 6, step);
        Text2[i] = valueField(box, 6);
        Text2[i]->setText(u(kCategorie[i].ripartito));
        place(Text2[i], col2, y, w, step);
        Text2[i]->setEnabled(false);
        Text3[i] = valueField(box, 6);
        Text3[i]->setText(u(kCategorie[i].concentrato));
        place(Text3[i], col3, y, w, step);
        Text3[i]->setEnabled(false);
    }
    Text14 = new QLineEdit(box);
    // Text14 sits on row 16, which is row0 plus fifteen steps, between the caption and the value
    // columns.
    place(Text14, 6 + altro + 2, row0 + 15 * step, col2 - 8 - (6 + altro + 2), step);
    setFieldState(Text14, false);

    const int y = boxH + 4;
    // The totals caption ends at col2; the two totals sit 4 pixels right of their columns.
    auto* lbl = label(page, kCaptionQ2, 0, y, col2, 20);
    lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text11 = new QLineEdit(page);
    Text12 = new QLineEdit(page);
    for (QLineEdit* e : {Text11, Text12}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    place(Text11, col2 + 4, y, w, 20);
    place(Text12, col3 + 4, y, w, 20);
}

// Two groups of the same form, built by one lambda, which assigns the caller's pointers by
// reference. Each has a tick box, a formula field, a "*" button, a caption and a load field.
void sovraccarichi::buildTab4(QWidget* page) {
    const int dx = extraWidth;
    label(page, kRiferimento, 10, 10, 330 + dx);
    auto group = [&](const QString& title, int y, const QString& check, const QString& tip,
                     const QString& caption, QCheckBox*& tick, QLineEdit*& formula,
                     QPushButton*& calc, QLineEdit*& load) {
        auto* box = new QGroupBox(title, page);
        place(box, 4, y, 343 + dx, 78);
        tick = new QCheckBox(check, box);
        // The tick box is never narrower than 78, and the formula field takes what remains before
        // the button.
        const int tickW = std::max(78, tick->sizeHint().width());
        place(tick, 8, 20, tickW, 20);
        formula = new QLineEdit(box);
        place(formula, 8 + tickW, 20, 306 + dx - 8 - tickW, 20);
        calc = new QPushButton(QStringLiteral("*"), box);
        calc->setToolTip(tip);
        place(calc, 310 + dx, 20, 26, 20);
        auto* l = label(box, caption, 8, 48, 256 + dx, 20);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        load = new QLineEdit(box);
        load->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(load, 270 + dx, 48, 66, 20);
    };
    group(QStringLiteral("Carico Neve"), 36, QStringLiteral("Neve qs="),
          QStringLiteral("Calcola Carico da Neve"), kCaptionQ3, CheckNeve, Text6, Command7,
          txtCarNeve);
    group(QStringLiteral("Carico Vento"), 124, QStringLiteral("Vento P ="),
          QStringLiteral("Calcola Carico Vento"), kCaptionQ4, CheckVento, Text15, Command8,
          txtCarVento);

    // These start disabled; CheckNeveChanged and CheckVentoChanged enable the formula field and
    // the button.
    for (QWidget* w : {static_cast<QWidget*>(Text6), static_cast<QWidget*>(txtCarNeve),
                       static_cast<QWidget*>(Text15), static_cast<QWidget*>(txtCarVento)})
        setFieldState(w, false);
    Command7->setEnabled(false);
    Command8->setEnabled(false);
}

// The report pane sits to the right of the tabs and does not wrap lines, so a report line is never
// broken; its viewport is filtered so that a click on the banner can be caught.
void sovraccarichi::buildPaneAndBar() {
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setLineWrapMode(QTextEdit::NoWrap);
    RichTextBox1->viewport()->installEventFilter(this);
    place(RichTextBox1, twipsToPx(5880) + extraWidth, twipsToPx(120), twipsToPx(7035),
          twipsToPx(8385) + extraHeight);

    bottomBar = new QGroupBox(QStringLiteral("Nome File / Tessaro"), this);
    // The buttons stand inside the frame, below its caption.
    const int h = twipsToPx(300) + 1;
    const QMargins frame = bottomBar->contentsMargins();
    // Buttons start at least 15 pixels down, below the group box caption, or lower if the style's
    // top margin needs it.
    const int top = std::max(15, frame.top() + 2);
    // The bar is at least its design height, or tall enough for the buttons and the style's frame
    // margins.
    place(bottomBar, twipsToPx(165), twipsToPx(8640) + extraHeight, twipsToPx(12750) + extraWidth,
          std::max(twipsToPx(585), top + h + std::max(3, frame.bottom() + 2)));
    auto picture = [&](QStyle::StandardPixmap icon, const QString& tip, int x) {
        auto* b = new QPushButton(bottomBar);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        place(b, x, top, 28, h);
        return b;
    };
    Command4 = picture(QStyle::SP_DialogOpenButton, QStringLiteral("Apri Analisi"), 8);
    Command3 = picture(QStyle::SP_DialogSaveButton, QStringLiteral("Salva Tessaro"), 38);
    Command5 = picture(QStyle::SP_FileDialogNewFolder, QStringLiteral("Salva con Nome"), 68);
    fileNameField = new QLineEdit(bottomBar);
    fileNameField->setReadOnly(true);
    place(fileNameField, 104, top, 410, h);
    Command1 = new QPushButton(QStringLiteral("Stampa"), bottomBar);
    place(Command1, twipsToPx(7995), top, twipsToPx(1620), h);
    Command6 = new QPushButton(QStringLiteral("Help"), bottomBar);
    place(Command6, twipsToPx(9795), top, twipsToPx(1050), h);
    Command2 = new QPushButton(QStringLiteral("Esci"), bottomBar);
    place(Command2, twipsToPx(10965), top, twipsToPx(1620), h);
}

// Two signals are used deliberately: value fields mark ModifDatiCarichi only on textEdited, which
// fires for typing, but recompute on every textChanged. A text set by code, such as Combo1 filling
// row 10, updates the totals and the report without counting as a user change; the tick handlers
// set the flag themselves.
void sovraccarichi::connectHandlers() {
    auto flag = [this] { ModifDatiCarichi = 1; };

    // Description and own-weight fields mark a change on any text change, whether typed or set by
    // code.
    connect(txtPP, &QLineEdit::textChanged, this, [this] {
        ModifDatiCarichi = 1;
        ScriviAnalisi();
    });
    connect(txtVPP, &QLineEdit::textChanged, this, [this] {
        ModifDatiCarichi = 1;
        ScriviAnalisi();
    });

    for (int i = 1; i <= 13; ++i) {
        connect(chkPerm[i], &QCheckBox::toggled, this, [this, i] { chkPermChanged(i); });
        connect(txtPerm[i], &QLineEdit::textChanged, this, [this] {
            aggiornaG2();
            ScriviAnalisi();
        });
        connect(txtPerm[i], &QLineEdit::textEdited, this, flag);
    }
    for (int k = 1; k <= 3; ++k) connect(txtDescrPerm[k], &QLineEdit::textEdited, this, flag);
    // Indices outside 0 to 4, such as -1 when the list is cleared, are ignored.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int k) {
        if (k < 0 || k > 4) return;
        txtPerm[10]->setText(u(kTramezziValore[k]));
        ScriviAnalisi();
    });

    for (int i = 1; i <= 5; ++i) {
        connect(chkLD[i], &QCheckBox::toggled, this, [this, i] { chkLDChanged(i); });
        connect(txtVLD[i], &QLineEdit::textChanged, this, [this, i] { txtVLDChanged(i); });
        connect(txtVLD[i], &QLineEdit::textEdited, this, flag);
        connect(txtLD[i], &QLineEdit::textChanged, this, [this] {
            ModifDatiCarichi = 1;
            ScriviAnalisi();
        });
    }

    for (int i = 1; i <= 16; ++i) {
        // toggled fires for the button that turns off as well as for the one that turns on; only
        // the one turning on acts.
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) sceltaCategoria(i);
        });
        // Text11 mirrors the chosen category's distributed value and shows 0,00 while that value
        // is not a valid number; other rows only rewrite the report.
        connect(Text2[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            if (categoriaScelta() == i)
                Text11->setText(numeroValido(t) ? t : QStringLiteral("0,00"));
            ScriviAnalisi();
        });
        connect(Text3[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            if (categoriaScelta() == i)
                Text12->setText(numeroValido(t) ? t : QStringLiteral("0,00"));
            ScriviAnalisi();
        });
        connect(Text2[i], &QLineEdit::textEdited, this, flag);
        connect(Text3[i], &QLineEdit::textEdited, this, flag);
    }
    connect(Text14, &QLineEdit::textChanged, this, [this] {
        ModifDatiCarichi = 1;
        ScriviAnalisi();
    });

    connect(CheckNeve, &QCheckBox::toggled, this, [this] { CheckNeveChanged(); });
    connect(CheckVento, &QCheckBox::toggled, this, [this] { CheckVentoChanged(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });

    // aprisalv takes the action as a mode string: "Apri", "Salva" or "SalvaConNome".
    connect(Command4, &QPushButton::clicked, this, [this] { aprisalv(QStringLiteral("Apri")); });
    connect(Command3, &QPushButton::clicked, this, [this] { aprisalv(QStringLiteral("Salva")); });
    connect(Command5, &QPushButton::clicked, this,
            [this] { aprisalv(QStringLiteral("SalvaConNome")); });
    connect(Command1, &QPushButton::clicked, this, [this] { StampaAnalisi(); });
    connect(Command6, &QPushButton::clicked, this, [this] { ApriDocumento(helpFile); });
    // Closing goes through closeEvent, which may keep the window open.
    connect(Command2, &QPushButton::clicked, this, [this] { close(); });
}

// --- Non-structural permanent rows -------------------------------------------------------

void sovraccarichi::chkPermChanged(int i) {
    const bool on = chkPerm[i]->isChecked();
    setFieldState(txtPerm[i], on);
    if (i == 10) setFieldState(Combo1, on);
    if (i >= 11) setFieldState(txtDescrPerm[i - 10], on);
    aggiornaG2();
    ModifDatiCarichi = 1;
    ScriviAnalisi();
}

// Sums only the ticked rows that hold valid numbers; a bad row is skipped here and rejected only
// by RegistraValori. Each row's bound keeps the thirteen-row sum finite.
void sovraccarichi::aggiornaG2() {
    float g2 = 0;
    for (int i = 1; i <= 13; ++i)
        if (chkPerm[i]->isChecked() && numeroValido(txtPerm[i]->text()))
            g2 += numero(txtPerm[i]->text());
    txtValPerm->setText(vb::Format(g2, QStringLiteral("##0.00")));
}

// --- Long-duration rows ------------------------------------------------------------------

void sovraccarichi::chkLDChanged(int i) {
    const bool on = chkLD[i]->isChecked();
    setFieldState(txtVLD[i], on);
    setFieldState(txtLD[i], on);
    sommaLD(true);
    ModifDatiCarichi = 1;
    ScriviAnalisi();
}

// Each change to a valid-looking row is fine; an invalid one gets a beep and a message, then the
// field is selected for mending.
void sovraccarichi::txtVLDChanged(int i) {
    sommaLD(false);
    // A file being read is validated once, by the refresh at its end.
    if (!lettura && !numeroValido(txtVLD[i]->text())) {
        prompter.beep();
        prompter.message(kMsgValoreLD, platform::vbOKOnly);
        SelezionaTesto(txtVLD[i]);
    }
    ScriviAnalisi();
}

// Only ticked rows with valid numbers count; generalFormat picks vb::CStr over the two-decimal
// format.
void sovraccarichi::sommaLD(bool generalFormat) {
    float q1 = 0;
    for (int i = 1; i <= 5; ++i)
        if (chkLD[i]->isChecked() && numeroValido(txtVLD[i]->text()))
            q1 += numero(txtVLD[i]->text());
    txtValLD->setText(generalFormat ? vb::CStr(q1) : vb::Format(q1, QStringLiteral("##0.00")));
}

// --- Use categories ----------------------------------------------------------------------

int sovraccarichi::categoriaScelta() const {
    for (int i = 1; i <= 16; ++i)
        if (Option1[i]->isChecked()) return i;
    return 0;
}

// The other rows' fields are disabled with setEnabled alone; Text14 is enabled only for row 16.
// Totals show "0" for an invalid value, where the text handlers show "0,00".
void sovraccarichi::sceltaCategoria(int i) {
    for (int k = 1; k <= 16; ++k) {
        if (k == i) continue;
        Text2[k]->setEnabled(false);
        Text3[k]->setEnabled(false);
    }
    setFieldState(Text14, i == 16);
    Text2[i]->setEnabled(true);
    Text3[i]->setEnabled(true);
    Text11->setText(numeroValido(Text2[i]->text()) ? Text2[i]->text() : QStringLiteral("0"));
    Text12->setText(numeroValido(Text3[i]->text()) ? Text3[i]->text() : QStringLiteral("0"));
    ModifDatiCarichi = 1;
    ScriviAnalisi();
}

// Reached by a double-click on the chosen option; the blocker keeps toggled from running
// sceltaCategoria. It neither sets ModifDatiCarichi nor rewrites the report, and since
// RegistraValori skips the category when none is chosen, the record keeps its last category.
void sovraccarichi::annullaCategoria(int i) {
    // An exclusive group cannot be left with nothing chosen otherwise.
    categorie->setExclusive(false);
    {
        const QSignalBlocker block(Option1[i]);
        Option1[i]->setChecked(false);
    }
    categorie->setExclusive(true);
    Text2[i]->setEnabled(false);
    Text3[i]->setEnabled(false);
    if (i == 16) setFieldState(Text14, false);
    Text11->clear();
    Text12->clear();
}

// --- Snow and wind rows ------------------------------------------------------------------

void sovraccarichi::CheckNeveChanged() {
    const bool on = CheckNeve->isChecked();
    setFieldState(Text6, on);
    Command7->setEnabled(on);
    if (!on) dati.NeveAttiva = 0;
    ModifDatiCarichi = 1;
    ScriviAnalisi();
}

void sovraccarichi::CheckVentoChanged() {
    const bool on = CheckVento->isChecked();
    setFieldState(Text15, on);
    Command8->setEnabled(on);
    if (!on) dati.VentoAttivo = 0;
    ModifDatiCarichi = 1;
    ScriviAnalisi();
}

// --- Validation into the record ----------------------------------------------------------

void sovraccarichi::SelezionaTesto(QLineEdit* field) {
    if (!field) return;
    // A field on another tab is brought into view, so the user sees what to mend.
    for (int t = 0; t < SSTab1->count(); ++t)
        if (SSTab1->widget(t)->isAncestorOf(field)) SSTab1->setCurrentIndex(t);
    field->setFocus();
    field->selectAll();
}

// Works in two phases. First it checks the own-weight value and every ticked or chosen value; at
// the first invalid one it warns, selects it and returns, leaving `dati` untouched. Only then does
// it copy. Unticked rows just have their active flag cleared, and their old values and
// descriptions stay.
void sovraccarichi::RegistraValori() {
    const int cat = categoriaScelta();
    // Only the own-weight value is checked here; its description is taken as typed.
    QList<QLineEdit*> toCheck{txtVPP};
    for (int j = 1; j <= 13; ++j)
        if (chkPerm[j]->isChecked()) toCheck << txtPerm[j];
    for (int j = 1; j <= 5; ++j)
        if (chkLD[j]->isChecked()) toCheck << txtVLD[j];
    if (cat) toCheck << Text2[cat] << Text3[cat];
    valoreRifiutato.clear();
    for (QLineEdit* e : toCheck) {
        if (!numeroValido(e->text())) {
            valoreRifiutato = kMsgCarico;
            prompter.beep();
            prompter.message(kMsgCarico, platform::vbOKOnly);
            SelezionaTesto(e);
            return;
        }
    }

    DatiAnalisi& d = dati;
    d.DescrPesoProprio = txtPP->text();
    d.PesoProprio = numero(txtVPP->text());

    for (int j = 1; j <= 13; ++j) {
        if (!chkPerm[j]->isChecked()) {
            d.PermAttivo[j] = 0;
            continue;
        }
        d.PermAttivo[j] = 1;
        d.PermValore[j] = numero(txtPerm[j]->text());
        // The description comes from the caption for rows 1 to 9, from a fixed prefix plus the
        // chosen range for row 10, and from the user's text for rows 11 to 13.
        if (j <= 9)
            d.PermDescr[j] = lblPerm[j]->text();
        else if (j == 10)
            d.PermDescr[j] = QStringLiteral("Incidenza Tramezzi ") + Combo1->currentText();
        else
            d.PermDescr[j] = txtDescrPerm[j - 10]->text();
    }

    for (int j = 1; j <= 5; ++j) {
        if (!chkLD[j]->isChecked()) {
            d.LDAttivo[j] = 0;
            continue;
        }
        d.LDAttivo[j] = 1;
        d.LDDescr[j] = txtLD[j]->text();
        d.LDValore[j] = numero(txtVLD[j]->text());
    }

    if (cat) {
        d.Categoria = static_cast<int16_t>(cat);
        d.DescrCategoria = cat == 16 ? Text14->text() : Option1[cat]->text();
        d.CaricoBreve[1] = numero(Text2[cat]->text());
        d.CaricoBreve[2] = numero(Text3[cat]->text());
    }

    // A total that does not fit single precision is reset to "0" on screen before it is stored.
    for (QLineEdit* e : {txtValPerm, txtValLD, Text11, Text12})
        if (!numeroSingolo(e->text())) e->setText(QStringLiteral("0"));
    d.TotPermanenti = numero(txtValPerm->text());
    d.TotLungaDurata = numero(txtValLD->text());
    d.TotBreveRipartito = numero(Text11->text());
    d.TotBreveConcentrato = numero(Text12->text());

    if (CheckNeve->isChecked()) {
        d.NeveAttiva = 1;
        d.FormulaNeve = Text6->text();
        d.CaricoNeve = numero(txtCarNeve->text());
        // A parameter that is not a number leaves the record's value as it was.
        if (numeroValido(parNeve.hslm)) d.QuotaSlm = numero(parNeve.hslm);
        d.ZonaNeve = parNeve.zona;
        if (numeroValido(parNeve.mu)) d.MuNeve = numero(parNeve.mu);
        if (numeroValido(parNeve.ce)) d.CeNeve = numero(parNeve.ce);
        if (numeroValido(parNeve.ct)) d.CtNeve = numero(parNeve.ct);
        // The slope count is parsed as a double, then converted to an integer.
        if (numeroValido(parNeve.nFalde)) d.NumFalde = vb::CInt(vb::CDbl(parNeve.nFalde));
        // Any value other than 1 is stored as 0.
        d.Parapetto = parNeve.parapetto == 1 ? 1 : 0;
        d.NormaNeve = parNeve.norma;
        d.LuogoNeve = parNeve.luogo;
    } else {
        d.NeveAttiva = 0;
        d.CaricoNeve = 0;
    }

    if (CheckVento->isChecked()) {
        d.VentoAttivo = 1;
        d.FormulaVento = Text15->text();
        d.CaricoVento = numero(txtCarVento->text());
        if (numeroValido(parVento.zona)) d.ZonaVento = vb::CInt(vb::CDbl(parVento.zona));
        // The class is forced to exactly one character, padded with a space when empty; the
        // exposure category is forced to three, so "IV" becomes "IV ".
        d.ClasseRugosita = parVento.classe.left(1).leftJustified(1, QLatin1Char(' '));
        if (numeroValido(parVento.distanza)) d.DistanzaMare = numero(parVento.distanza);
        if (numeroValido(parVento.altezza)) d.AltezzaEdificio = numero(parVento.altezza);
        d.CategoriaEsposizione = parVento.categoria.left(3).leftJustified(3, QLatin1Char(' '));
        if (numeroValido(parVento.ce)) d.CeVento = numero(parVento.ce);
        if (numeroValido(parVento.ct)) d.CtVento = numero(parVento.ct);
        if (numeroValido(parVento.cd)) d.CdVento = numero(parVento.cd);
        if (numeroValido(parVento.cp)) d.CpVento = numero(parVento.cp);
        d.NormaVento = parVento.norma;
        d.LuogoVento = parVento.luogo;
        d.TrVento = parVento.tr;
        if (numeroValido(parVento.vb)) d.VbVento = numero(parVento.vb);
    } else {
        d.VentoAttivo = 0;
        d.CaricoVento = 0;
    }
}

// Does nothing while a file is read. When RegistraValori rejects a field, the report is still
// rebuilt, from `dati` as it stood.
void sovraccarichi::ScriviAnalisi() {
    if (lettura) return;
    RegistraValori();
    RichTextBox1->viewport()->setCursor(Qt::IBeamCursor);  // a text pane's own pointer
    // The report is written anew; the reader keeps his place in it.
    const int top = banner ? 0 : RichTextBox1->verticalScrollBar()->value();
    const int left = banner ? 0 : RichTextBox1->horizontalScrollBar()->value();
    banner = false;
    RichTextBox1->clear();
    QTextCursor c(RichTextBox1->document());
    appendRuns(c, buildReport(dati));
    RichTextBox1->verticalScrollBar()->setValue(top);
    RichTextBox1->horizontalScrollBar()->setValue(left);
}

// The pointing-hand cursor marks the whole pane as a link while the banner shows; eventFilter
// opens webAddress on a left release.
void sovraccarichi::scriviBanner() {
    RichTextBox1->clear();
    QTextCursor c(RichTextBox1->document());
    appendRuns(c, buildBanner(webAddress, TESSARO_VERSION_MAJOR, TESSARO_VERSION_MINOR));
    RichTextBox1->viewport()->setCursor(Qt::PointingHandCursor);
    banner = true;
}

// --- Events ------------------------------------------------------------------------------

bool sovraccarichi::eventFilter(QObject* watched, QEvent* event) {
    // In an editable value field, '.' is typed as ',', the record's decimal separator, and the
    // change flag is set directly.
    if (event->type() == QEvent::KeyPress) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (edit && edit->property("valueField").toBool() && !edit->isReadOnly() &&
            key->text() == QLatin1String(".")) {
            edit->insert(QStringLiteral(","));
            ModifDatiCarichi = 1;
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A press on a permanent caption is consumed; only the left button toggles the row's box.
        for (int i = 1; i <= 13; ++i) {
            if (watched == lblPerm[i]) {
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                    chkPerm[i]->setChecked(!chkPerm[i]->isChecked());
                return true;
            }
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == RichTextBox1->viewport() && banner &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            ApriDocumento(webAddress);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // A double-click on a category clears it only if it is chosen; it is consumed either way.
        for (int i = 1; i <= 16; ++i) {
            if (watched == Option1[i]) {
                if (Option1[i]->isChecked()) annullaCategoria(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Parameters are stored before anything else, so they are saved even when the close is cancelled.
// With no unsaved changes the window closes at once.
void sovraccarichi::closeEvent(QCloseEvent* event) {
    Salva_Parametri_Registro_Sovraccarichi();
    if (ModifDatiCarichi != 1) {
        event->accept();
        return;
    }
    const int answer =
        prompter.message(kDomandaChiusura, platform::vbYesNoCancel | platform::vbInformation,
                         QStringLiteral("Tessaro"));
    // No discards the changes and closes.
    if (answer == platform::vbNo) {
        ModifDatiCarichi = 0;
        event->accept();
        return;
    }
    // Cancel stays open; so does Yes, which saves and lets the user close again.
    event->ignore();
    if (answer == platform::vbYes) aprisalv(QStringLiteral("Salva"));
}

// Prints `dati` as last recorded; if a field was just rejected, that is the record from before the
// edit.
void sovraccarichi::StampaAnalisi() {
    if (stampa) stampa(dati);
}
