/*
 * Runs the wind load dialog. It has three tabs: zone and altitude (with a map and a place field),
 * exposure and roughness, and coefficients and return period. Below them sit a results box and
 * Apply/Cancel buttons. Every input change goes through inputChanged to computeP, which gathers
 * the field texts into climate::WindInputs, calls climate::computeWind and spreads the outcome
 * over the output fields and last_. normChanged rewrites the edition-dependent captions and shows
 * or hides the widgets gathered in only2018_. Place text chooses a zone through setPlaceText, with
 * choosingFromPlace_ shielding that choice from the hand-choice check. Nothing is computed until
 * shown_ is set, and Command1_Click recomputes, checks the altitude against record_ and fills
 * handBack before accepting.
 */
#include "sovrcar_vento.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ClimateWidgets.h"
#include "Prompter.h"
#include "Twips.h"
#include "VbConv.h"

using climate::inputField;
using climate::noteLabel;
using climate::outputField;

namespace {

// Each zone row shows option as the radio button caption and region as the clickable label beside
// it.
struct ZoneCaption {
    const char* option;
    const char* region;
};

// Indexed by zone number minus one. The region of entry 8 (zone 9) is swapped for kZone9Region2018
// by normChanged when the 2018 edition is chosen.
const ZoneCaption kZones[9] = {
    {"ZONA 1 : ",
     "Valle D'Aosta, Piemonte, Lombardia, Trentino Alto Adige, Veneto, Friuli Venezia Giulia "
     "(esclusa prov. Trieste)"},
    {"ZONA 2 : ", "Emilia Romagna"},
    {"ZONA 3 : ",
     "Toscana, Marche, Umbria, Lazio, Abruzzo, Molise, Puglia, Campania, Basilicata, Calabria "
     "(escl. prov. ReggioC)"},
    {"ZONA 4 : ", "Sicilia e prov. Reggio Calabria"},
    {"ZONA 5 : ", "Sardegna (zona orientale)"},
    {"ZONA 6 : ", "Sardegna (zona occidentale)"},
    {"ZONA 7 . . . . . . . . . . . . . .", "Liguria"},
    {"ZONA 8 . . . . . . ", "Provincia di trieste"},
    {"ZONA 9 . . . . . . . . . . .", "Isole Minori"},
};

// Indexed by roughness class minus one, A to D. The fourth text is swapped for kClassD2018 under
// the 2018 edition.
const char* const kClasses[4] = {
    " Aree Urbane in cui almeno 15% della superficie coperto da edifici di altezza media > 15m",
    " Aree Urbane non di classe A, suburbane, industriali e boschive",
    " Aree con ostacoli diffusi (alberi, case, ..) non riconducibili alle altre classi",
    " Aree prive di ostacoli (aperta campagna, aereoporti, aree agricole, pascoli, ...)",
};

// 2018 wording of the zone 9 area and of roughness class D.
const char* const kZone9Region2018 = "Isole (esclusa Sicilia e Sardegna) e mare aperto";
const char* const kClassD2018 =
    " Mare e fascia costiera entro 2 km, laghi larghi almeno 1 km e fascia entro 1 km dalla "
    "riva, aree prive di ostacoli (aperta campagna, aeroporti, aree agricole, pascoli, ...)";

// Creates a label owned by parent whose font is the parent-derived font made bold.
QLabel* boldLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

// buildUi must run before normChanged, because normChanged writes to captionQb_, noteTr_,
// regionZone9_, classD_ and only2018_, which only exist once the tabs are built.
sovrcar_vento::sovrcar_vento(DatiAnalisi& record, platform::Prompter& prompter, QWidget* parent)
    : QDialog(parent), record_(record), prompter_(prompter) {
    setWindowTitle(QStringLiteral("Carico da Vento"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // The edition and place row on the first tab and the fields of 2018 need more room than
    // the old design (7500 x 6615 twips).
    setFixedSize(platform::twipsToPx(8400), platform::twipsToPx(7365));
    // The dialogs were laid out for an 8-point font.
    QFont dialogFont = font();
    dialogFont.setPointSizeF(8);
    setFont(dialogFont);
    buildUi();
    // rect() starts at the origin, so this puts the dialog's centre on the centre of the screen's
    // available area. Example: a 560 x 491 px dialog on an available area of 1920 x 1040 at the
    // origin moves to (960 - 279, 520 - 245) = (681, 275).
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    // Load: the first tab; the map's areas carry their tool tips from the map itself.
    SSTab1->setCurrentIndex(0);
    // shown_ is still false here, so this only sets the edition texts and visibility; no
    // computation or message can come up while the dialog is being built.
    normChanged();
}

void sovrcar_vento::buildUi() {
    // Each build function creates the fields it owns, so the connections at the end of buildUi can
    // only be made after all three tabs are added.
    SSTab1 = new QTabWidget(this);
    // Three long captions share the width of the dialog.
    QFont tabFont = font();
    tabFont.setPointSizeF(7);
    SSTab1->tabBar()->setFont(tabFont);
    SSTab1->addTab(buildZoneTab(), QStringLiteral("Zona, Hslm"));
    SSTab1->addTab(buildExposureTab(), QStringLiteral("Categoria Esposizione / Classe Rugosità"));
    SSTab1->addTab(buildCoefficientTab(), QStringLiteral("Coeff. Topografia / Periodo Ritorno"));

    auto* results = new QGroupBox(this);
    auto* grid = new QGridLayout(results);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    Text6 = outputField(results);
    Text2 = outputField(results, 70);
    Text8 = outputField(results);
    Text1 = outputField(results, 70);
    // Text2 and Text1 hold the values of q and P, set next to the descriptive Text6 and Text8.
    for (QLineEdit* f : {Text2, Text1}) {
        QFont bold = f->font();
        bold.setBold(true);
        f->setFont(bold);
    }
    // Kept as a member so normChanged can retitle it between q_b and the 2018 reference pressure
    // q_r.
    captionQb_ = new QLabel(QStringLiteral("Pressione Cinetica q<sub>b</sub>="), results);
    grid->addWidget(captionQb_, 0, 0);
    grid->addWidget(Text6, 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("daN/m²"), results), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Pressione netta P ="), results), 2, 0);
    grid->addWidget(Text8, 3, 0);
    grid->addWidget(Text1, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("daN/m²"), results), 3, 2);
    grid->setColumnStretch(0, 1);

    auto* buttons = climate::applyCancelRow(this, Command1, Command2);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->setSpacing(4);
    main->addWidget(SSTab1, 1);
    main->addWidget(results);
    main->addLayout(buttons);

    // Any edit of an input field recomputes, provided the dialog has been shown.
    for (QLineEdit* f : {Text7, Text4, Text3, Text5, Text15, Text16, Text17})
        connect(f, &QLineEdit::textChanged, this, [this] { inputChanged(); });
    connect(CboNorma, &QComboBox::currentIndexChanged, this, [this] { normChanged(); });
    connect(TxtLuogo, &climate::PlaceEdit::placeCommitted, this, [this] { placeCommitted(); });
    // Only the newly checked button reacts; the exclusive group also emits toggled(false) for the
    // one unchecked. Example: a Sardinian place allows zones 5 and 6. Checking 4 by hand clears
    // the place, while checking 6 keeps it. setPlaceText's own checks are skipped through
    // choosingFromPlace_.
    for (int k = 1; k <= 9; ++k)
        connect(OptZona[k], &QRadioButton::toggled, this, [this](bool on) {
            if (!on) return;
            // A zone chosen by hand that the place does not allow: the place no longer holds.
            if (!choosingFromPlace_ && place_.isValid() &&
                !climate::placeWindZones(place_).contains(chosenZone()))
                setPlaceText(QString());
            inputChanged();
        });
    // As with the zones, only the button turned on triggers a recomputation, so one click computes
    // once.
    for (int k = 1; k <= 4; ++k)
        connect(OptClasse[k], &QRadioButton::toggled, this, [this](bool on) {
            if (on) inputChanged();
        });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Cancel closes without touching handBack or record_.
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* sovrcar_vento::buildZoneTab() {
    auto* page = new QWidget(this);
    Mappa = new climate::ZoneMapWidget(climate::ZoneMap::Wind, page);
    Mappa->setFixedSize(140, 182);

    CboNorma = climate::normChoice(page);
    TxtLuogo = new climate::PlaceEdit(page);
    LblLuogo = noteLabel(page, true);
    auto* placeRow = climate::normPlaceRow(page, CboNorma, TxtLuogo);
    // Map clicks outside 1 to 9 are ignored, and a disabled zone cannot be picked from the map.
    connect(Mappa, &climate::ZoneMapWidget::zoneClicked, this, [this](int zone) {
        if (zone >= 1 && zone <= 9 && OptZona[zone]->isEnabled()) OptZona[zone]->setChecked(true);
    });

    auto* group = new QButtonGroup(page);
    auto* right = new QVBoxLayout;
    right->setSpacing(3);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    // OptZona is indexed by zone number 1 to 9, while the caption table is read at k - 1.
    for (int k = 1; k <= 9; ++k) {
        auto* swatch = new QLabel(page);
        swatch->setFixedSize(11, 11);
        swatch->setStyleSheet(QStringLiteral("background:%1; border:1px solid #5a5a5a;")
                                  .arg(climate::ZoneMap::windZoneColor(k).name()));
        OptZona[k] = new QRadioButton(QString::fromUtf8(kZones[k - 1].option), page);
        QFont bold = font();
        bold.setBold(true);
        OptZona[k]->setFont(bold);
        group->addButton(OptZona[k], k);
        auto* region = new climate::ClickableLabel(QString::fromUtf8(kZones[k - 1].region), page);
        region->setWordWrap(true);
        region->setFont(small);
        region->setCursor(Qt::PointingHandCursor);
        region->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        region->setContentsMargins(0, 2, 0, 0);
        // Kept so normChanged can reword zone 9's region for the 2018 edition.
        if (k == 9) regionZone9_ = region;
        QRadioButton* option = OptZona[k];
        // The radio pointer is captured by value, so each region label checks its own zone and
        // respects a disabled option.
        connect(region, &climate::ClickableLabel::clicked, this, [option] {
            if (option->isEnabled()) option->setChecked(true);
        });
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(swatch, 0, Qt::AlignTop);
        row->addWidget(OptZona[k], 0, Qt::AlignTop);
        row->addWidget(region, 1);
        right->addLayout(row);
    }
    right->addStretch(1);
    // The starting zone 4 matches the fallback of chosenZone.
    OptZona[4]->setChecked(true);

    // The altitude accepts whole numbers only and starts at 750 m.
    Text7 = inputField(page, QStringLiteral("750"), climate::KeyRule::WholeNumber);
    auto* altitude = new QHBoxLayout;
    altitude->addWidget(new QLabel(QStringLiteral("Altezza Livello mare"), page));
    altitude->addStretch(1);
    altitude->addWidget(new QLabel(QStringLiteral("a<sub>s</sub> ="), page));
    altitude->addWidget(Text7);
    altitude->addWidget(new QLabel(QStringLiteral("m."), page));

    auto* left = new QVBoxLayout;
    left->addWidget(Mappa);
    left->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right, 1);
    LblQuota = noteLabel(page, true);
    // Hidden until computeP reports that the result rests on local data.
    LblQuota->hide();
    LblZona = noteLabel(page, false);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(3);
    v->addLayout(placeRow);
    v->addWidget(LblLuogo);
    v->addLayout(top, 1);
    v->addWidget(LblZona);
    v->addLayout(altitude);
    v->addWidget(LblQuota);
    return page;
}

QWidget* sovrcar_vento::buildExposureTab() {
    auto* page = new QWidget(this);
    // Distance from the sea and building height take decimal commas.
    Text4 = inputField(page, QStringLiteral("50,00"), climate::KeyRule::DecimalComma);
    Text3 = inputField(page, QStringLiteral("4,00"), climate::KeyRule::DecimalComma);
    auto* sizes = new QGridLayout;
    sizes->addWidget(new QLabel(QStringLiteral("Distanza dal Mare ="), page), 0, 0);
    sizes->addWidget(Text4, 0, 1);
    sizes->addWidget(new QLabel(QStringLiteral("km"), page), 0, 2);
    sizes->addWidget(new QLabel(QStringLiteral("Altezza edificio  ="), page), 1, 0);
    sizes->addWidget(Text3, 1, 1);
    sizes->addWidget(new QLabel(QStringLiteral("m"), page), 1, 2);
    sizes->setColumnStretch(3, 1);

    auto* classes = new QGroupBox(QStringLiteral("Classe di Rugosità"), page);
    auto* cl = new QGridLayout(classes);
    cl->setVerticalSpacing(2);
    auto* group = new QButtonGroup(classes);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    for (int k = 1; k <= 4; ++k) {
        // The caption is the class letter, 'A' + k - 1. chosenClass returns this text, so the
        // letter is what computeWind receives as the roughness.
        OptClasse[k] = new QRadioButton(QString(QChar(u'A' + k - 1)), classes);
        QFont bold = font();
        bold.setBold(true);
        OptClasse[k]->setFont(bold);
        group->addButton(OptClasse[k], k);
        auto* text = new climate::ClickableLabel(QString::fromUtf8(kClasses[k - 1]), classes);
        text->setWordWrap(true);
        text->setFont(small);
        // Kept so normChanged can swap in the 2018 wording of class D.
        if (k == 4) classD_ = text;
        QRadioButton* option = OptClasse[k];
        connect(text, &climate::ClickableLabel::clicked, this, [option] {
            if (option->isEnabled()) option->setChecked(true);
        });
        cl->addWidget(OptClasse[k], k - 1, 0, Qt::AlignTop);
        cl->addWidget(text, k - 1, 1);
    }
    cl->setColumnStretch(1, 1);
    // The starting class D matches the fallback of chosenClass.
    OptClasse[4]->setChecked(true);

    FiguraCategoria = new climate::ExposureFigure(page);
    Text11 = outputField(page, 50);
    Text11->setAlignment(Qt::AlignCenter);
    auto* category = new QHBoxLayout;
    category->addWidget(boldLabel(QStringLiteral("Categoria di Esposizione"), page));
    category->addWidget(Text11);
    category->addStretch(1);

    noteClass_ = noteLabel(page, false);
    noteClass_->setFont(small);
    noteClass_->setText(QStringLiteral(
        "Classe A o B solo se la costruzione sorge nell'area da almeno 1 km e 20 volte la sua "
        "altezza in ogni settore di 30°; nel dubbio la classe più sfavorevole."));
    // Registered so normChanged shows this note only under the 2018 edition.
    only2018_ << noteClass_;
    auto* left = new QVBoxLayout;
    left->addLayout(sizes);
    left->addWidget(classes, 1);
    left->addWidget(noteClass_);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 3);
    auto* figure = new QVBoxLayout;
    figure->addWidget(FiguraCategoria, 1);
    figure->addLayout(category);
    top->addLayout(figure, 2);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(6, 6, 6, 6);
    v->addLayout(top, 1);
    return page;
}

QWidget* sovrcar_vento::buildCoefficientTab() {
    auto* page = new QWidget(this);
    Text5 = inputField(page, QStringLiteral("1,00"), climate::KeyRule::DecimalComma);
    Text15 = inputField(page, QStringLiteral("1,00"), climate::KeyRule::DecimalComma);
    Text16 = inputField(page, QStringLiteral("0,4"), climate::KeyRule::DecimalComma);
    CommandCp = new QPushButton(QStringLiteral("*"), page);
    CommandCp->setFixedWidth(28);
    CommandCp->setAutoDefault(false);
    CommandCp->setToolTip(QStringLiteral("Coefficienti di pressione"));
    Text10 = outputField(page, 80);
    Text13 = outputField(page, 80);
    // The return period starts at 50 years. normChanged enables the field only under 2018, but
    // computeP always reads it.
    Text17 = inputField(page, QStringLiteral("50"), climate::KeyRule::DecimalComma);
    Text18 = outputField(page, 80);
    Text19 = outputField(page, 80);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(6);
    int row = 0;
    auto addRow = [&](const QString& caption, QWidget* field, QWidget* extra = nullptr) {
        grid->addWidget(new QLabel(caption, page), row, 0);
        grid->addWidget(field, row, 1);
        if (extra) grid->addWidget(extra, row, 2, Qt::AlignLeft);
        ++row;
    };
    addRow(QStringLiteral("Coefficiente di Topografia . . . . . . . . . . c<sub>t</sub> ="), Text5);
    addRow(QStringLiteral("Coefficiente Dinamico . . . . . . . . . . . . . c<sub>d</sub> ="),
           Text15);
    addRow(QStringLiteral("Coefficiente di Pressione . . . . . . . . . . . c<sub>p</sub> ="),
           Text16, CommandCp);
    // An empty row 10 px high; row advances so the following captions start below it.
    grid->setRowMinimumHeight(row++, 10);
    addRow(QStringLiteral("Velocità di riferimento . . . . . . . . . . . . v<sub>b</sub> ="),
           Text10, new QLabel(QStringLiteral("m/s"), page));
    addRow(QStringLiteral("Coefficiente di Esposizione . . . . . . . . . c<sub>e</sub> ="), Text13);
    // 2018: the return period and the velocity it gives.
    const int first2018 = row;
    addRow(QStringLiteral("Periodo di ritorno . . . . . . . . . . . . . . T<sub>R</sub> ="), Text17,
           new QLabel(QStringLiteral("anni"), page));
    addRow(QStringLiteral("Coefficiente di ritorno . . . . . . . . . . . c<sub>r</sub> ="), Text18);
    addRow(QStringLiteral(
               "Velocità di progetto . . . . . . . v<sub>r</sub> = v<sub>b</sub>·c<sub>r</sub> ="),
           Text19, new QLabel(QStringLiteral("m/s"), page));
    for (int r = first2018; r < row; ++r)
        for (int c = 0; c < 3; ++c)
            if (QLayoutItem* item = grid->itemAtPosition(r, c))
                if (item->widget()) only2018_ << item->widget();
    grid->setColumnStretch(3, 1);

    auto* note = new QLabel(page);
    note->setWordWrap(true);
    // Kept so normChanged can set the text that explains v_b and the return period for the chosen
    // edition.
    noteTr_ = note;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(8, 8, 8, 8);
    v->addLayout(grid);
    v->addSpacing(8);
    v->addWidget(note);
    v->addStretch(1);

    // Floats over the tab, under the cp field, until "*" hides it again.
    FiguraCp = new climate::PressureCoefficientPicture(page);
    // Starts hidden; each "*" click toggles it.
    FiguraCp->hide();
    // The position is recomputed before every toggle, so the picture follows the current size of
    // the page and of the cp field. raise keeps it above the tab's other widgets.
    connect(CommandCp, &QPushButton::clicked, this, [this] {
        placeCoefficientPicture();
        FiguraCp->setVisible(!FiguraCp->isVisible());
        if (FiguraCp->isVisible()) FiguraCp->raise();
    });
    return page;
}

void sovrcar_vento::placeCoefficientPicture() {
    QWidget* page = FiguraCp->parentWidget();
    // The top is Text16's lower edge in page coordinates plus 200 twips. The height is never less
    // than 60 px, even when that top lies near or past the page bottom.
    const int top = Text16->mapTo(page, QPoint(0, Text16->height())).y() + platform::twipsToPx(200);
    FiguraCp->setGeometry(0, top, page->width(), std::max(60, page->height() - top));
}

climate::Norm sovrcar_vento::norm() const {
    return climate::normOf(CboNorma);
}

void sovrcar_vento::setNorm(climate::Norm n) {
    climate::setNormOf(CboNorma, n);
    normChanged();  // also when it was already chosen: the captions follow the edition
}

// Ends by recomputing, so switching edition on a shown dialog updates every result at once.
void sovrcar_vento::normChanged() {
    const bool dm2018 = norm() == climate::Norm::DM2018;
    captionQb_->setText(dm2018 ? QStringLiteral("Pressione cinetica di riferimento q<sub>r</sub>=")
                               : QStringLiteral("Pressione Cinetica q<sub>b</sub>="));
    noteTr_->setText(
        dm2018 ? QStringLiteral("v<sub>b</sub> = v<sub>b,0</sub>·c<sub>a</sub> è la velocità di "
                                "riferimento della zona alla quota a<sub>s</sub> del sito; "
                                "c<sub>r</sub> = 1 per T<sub>R</sub> = 50 anni. Periodi minori "
                                "solo per fasi costruttive (≥ 5 anni fino a 3 mesi, ≥ 10 anni "
                                "fino a 1 anno).")
               : QStringLiteral("Periodo di ritorno di progetto T<sub>R</sub> = 50 anni "
                                "(c<sub>r</sub> = 1): v<sub>b</sub> è la velocità di riferimento "
                                "della zona alla quota a<sub>s</sub> del sito."));
    regionZone9_->setText(dm2018 ? QString::fromUtf8(kZone9Region2018)
                                 : QString::fromUtf8(kZones[8].region));
    classD_->setText(QString::fromUtf8(dm2018 ? kClassD2018 : kClasses[3]));
    // Hides or shows every widget registered as 2018-only: the return period rows and the
    // roughness note.
    for (QWidget* w : only2018_) w->setVisible(dm2018);
    Text17->setEnabled(dm2018);
    inputChanged();
}

bool sovrcar_vento::setPlaceText(const QString& text, bool ask) {
    // When the reading is not Found, the zone is left as it is; the method returns true for an
    // empty text and false for any other reading.
    const climate::PlaceReading read = climate::readPlace(text, TxtLuogo, LblLuogo, place_);
    if (read != climate::PlaceReading::Found) return read == climate::PlaceReading::Empty;
    const QList<int> zones = climate::placeWindZones(place_);
    // A single allowed zone is taken outright. Several allowed zones, or none, leave 0, so the
    // code below either asks or keeps the current choice.
    int zone = zones.size() == 1 ? zones.first() : 0;
    if (!zone) {
        // Sardinia: east (5) or west (6) of the line from Capo Teulada to the Maddalena.
        if (ask) {
            prompter_.beep();
            const int answer = prompter_.message(
                place_.text() +
                    QStringLiteral(": la zona dipende dalla posizione rispetto alla linea Capo "
                                   "Teulada - Isola di Maddalena.\nIl sito è a est della linea "
                                   "(zona 5)?\nSì = zona 5, No = zona 6 (a ovest)."),
                platform::vbYesNoCancel | platform::vbQuestion, QStringLiteral("Zona del vento"));
            if (answer == platform::vbYes) zone = 5;
            if (answer == platform::vbNo) zone = 6;
        } else if (zones.contains(chosenZone())) {
            zone = chosenZone();
        }
    }
    if (zone) {
        // The flag stops the zone's toggled handler from treating this as a hand choice and
        // clearing the place. A disabled zone is not checked, but the label still names it.
        choosingFromPlace_ = true;
        if (OptZona[zone]->isEnabled()) OptZona[zone]->setChecked(true);
        choosingFromPlace_ = false;
        LblLuogo->setText(QStringLiteral("Zona ") + QString::number(zone) +
                          (place_.isIsland() ? QStringLiteral(" (isola minore)") : QString()));
    } else {
        LblLuogo->setText(
            QStringLiteral("Sardegna: scegliere la zona 5 (a est della linea Capo "
                           "Teulada - Isola di Maddalena) o 6 (a ovest)"));
    }
    // True means the text named a place, even when its zone is still undecided.
    return true;
}

void sovrcar_vento::placeCommitted() {
    setPlaceText(TxtLuogo->text());
}

// Falls back to zone 4, the starting choice, when no button is checked.
int sovrcar_vento::chosenZone() const {
    for (int k = 1; k <= 9; ++k)
        if (OptZona[k]->isChecked()) return k;
    return 4;
}

// Falls back to "D", the starting class, when no button is checked.
QString sovrcar_vento::chosenClass() const {
    for (int k = 1; k <= 4; ++k)
        if (OptClasse[k]->isChecked()) return OptClasse[k]->text();
    return QStringLiteral("D");
}

// From the first show on, input changes recompute.
void sovrcar_vento::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    shown_ = true;
}

// Activation sets shown_ as well, so computation starts even if the dialog becomes active without
// a show event reaching it first.
void sovrcar_vento::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) shown_ = true;
}

void sovrcar_vento::inputChanged() {
    // While the main window fills the fields nothing is computed; it calls Calcola_P itself.
    if (shown_) Calcola_P();
}

void sovrcar_vento::Calcola_P() {
    computeP();
}

// The outputs are cleared first, so a failed computation leaves them empty rather than showing
// stale values. Returns false on an input error, after a beep, a message and selection of the
// offending field.
bool sovrcar_vento::computeP() {
    for (QLineEdit* f : {Text6, Text2, Text8, Text1}) f->clear();

    climate::WindInputs in;
    in.zone = chosenZone();
    in.roughness = chosenClass();
    in.altitude = Text7->text();
    in.height = Text3->text();
    in.distance = Text4->text();
    in.ct = Text5->text();
    in.cd = Text15->text();
    in.cp = Text16->text();
    in.norm = norm();
    in.tr = Text17->text();
    const climate::WindOutcome out = climate::computeWind(in);
    LblQuota->hide();
    if (out.error) {
        // The order here (altitude, height, distance, ct, cd, cp, T_R) must match the numeric
        // values of the error computeWind reports, because the error indexes this array directly.
        QLineEdit* fields[] = {Text7, Text3, Text4, Text5, Text15, Text16, Text17};
        prompter_.beep();
        prompter_.message(climate::windFieldMessage(*out.error));
        climate::selectField(fields[static_cast<int>(*out.error)]);
        return false;
    }

    // The formula and value are also kept in FormulaVentoAux and CarVentoAux, which Command1_Click
    // hands back.
    last_ = out.result;
    FormulaVentoAux = last_.formula;
    CarVentoAux = last_.carVento;
    Text10->setText(last_.text10);
    Text11->setText(last_.text11);
    Text13->setText(last_.text13);
    Text18->setText(climate::generalSingle(last_.cr));
    // If windZone finds no data for the zone, LblZona keeps its previous text. Under 2018 it shows
    // k_s and c_a = v_b / v_b,0; otherwise it shows k_a.
    if (const auto z = climate::windZone(last_.zone)) {
        const QString two = QStringLiteral("#0.00");
        QString figures =
            QStringLiteral("Zona %1: v<sub>b,0</sub> = %2 m/s, a<sub>0</sub> = %3 m, ")
                .arg(last_.zone)
                .arg(vb::CStr(z->vb0), vb::CStr(z->a0));
        if (last_.norm == climate::Norm::DM2018)
            figures += QStringLiteral("k<sub>s</sub> = ") + vb::Format(z->ks, two) +
                       QStringLiteral(", c<sub>a</sub> = v<sub>b</sub>/v<sub>b,0</sub> = ") +
                       climate::generalSingle(last_.vb / z->vb0);
        else
            figures += QStringLiteral("k<sub>a</sub> = ") +
                       vb::Format(z->ka, QStringLiteral("0.000")) + QStringLiteral(" 1/s");
        LblZona->setText(figures);
    }
    Text19->setText(climate::generalSingle(last_.vr));
    // The note appears only when the result rests on local data, and its text follows the edition.
    LblQuota->setText(last_.localData ? climate::windLocalDataNote(last_.norm) : QString());
    LblQuota->setVisible(last_.localData);
    FiguraCategoria->setCategory(last_.category);
    Text6->setText(last_.text6);
    Text2->setText(last_.text2);
    Text8->setText(last_.text8);
    Text1->setText(last_.text1);
    // The long descriptive texts show their beginning rather than their end.
    for (QLineEdit* f : {Text6, Text8}) f->setCursorPosition(0);
    return true;
}

// Computes the exposure category and c_e straight from the distance, altitude, height and c_t
// fields, without going through computeWind or touching last_.
void sovrcar_vento::Calcola_CoefEsp() {
    const double d = vb::CDbl(Text4->text());
    const double as = vb::CDbl(Text7->text());
    const QString category = climate::exposureCategory(chosenZone(), chosenClass(), d, as);
    const double ce =
        climate::exposureCoefficient(category, vb::CDbl(Text3->text()), vb::CDbl(Text5->text()));
    Text11->setText(category);
    Text13->setText(climate::generalSingle(ce));
    FiguraCategoria->setCategory(category);
}

void sovrcar_vento::Command1_Click() {
    // Hand back only what the fields now say: a value that does not compute keeps the
    // dialog open with its message instead of handing back an older result.
    if (!computeP()) return;
    // A non-numeric altitude cannot reach this point, because computeP already rejected it.
    // Example: with snow active and QuotaSlm 300, entering 750 keeps the dialog open on the
    // altitude field. With QuotaSlm 0, the 750 is stored.
    if (vb::IsNumeric(Text7->text())) {
        const float as = vb::CSng(Text7->text());
        if (record_.NeveAttiva == 1 && record_.QuotaSlm != 0 && as != record_.QuotaSlm) {
            prompter_.beep();
            prompter_.message(climate::windAltitudeConflictMessage(record_.QuotaSlm),
                              platform::vbOKOnly | platform::vbCritical,
                              QStringLiteral("Errore Altezza Livello Mare"));
            climate::selectField(Text7);
            return;
        }
        record_.QuotaSlm = as;
    }

    // Everything except the altitude text comes from last_, the result just computed, so handBack
    // matches what the dialog shows. Under the older edition the return period is always handed
    // back as 50.
    handBack.hslm = Text7->text();
    handBack.formula = FormulaVentoAux;
    // The load is formatted with two decimals, for example 78.5 gives "78.50".
    handBack.value = vb::Format(CarVentoAux, QStringLiteral("##0.00"));
    handBack.zona = QString::number(last_.zone);
    handBack.classe = last_.roughness;
    handBack.distanza = climate::generalSingle(last_.distance);
    handBack.altezza = climate::generalSingle(last_.height);
    handBack.categoria = last_.category;
    handBack.ce = climate::generalSingle(last_.ce);
    handBack.ct = climate::generalSingle(last_.ct);
    handBack.cd = climate::generalSingle(last_.cd);
    handBack.cp = climate::generalSingle(last_.cp);
    handBack.vb = climate::generalSingle(last_.vb);
    handBack.norma = climate::normCode(last_.norm);
    handBack.luogo = place_.text();
    handBack.tr = last_.norm == climate::Norm::DM2018 ? climate::generalSingle(last_.tr)
                                                      : QStringLiteral("50");
    // Wind is marked active in the record only on a successful apply; Cancel leaves it as it was.
    record_.VentoAttivo = 1;
    accept();
}
