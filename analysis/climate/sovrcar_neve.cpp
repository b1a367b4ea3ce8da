/*
 * Snow-load dialog with three tabs. The first tab picks the zone and altitude, by map click, place
 * name, province list or radio button. The other two take the exposure and thermal coefficients
 * and the roof shape, and a results box shows q_sk and q_s. Every input change ends in Calcola_qs,
 * which feeds the fields to computeSnow and keeps the outcome in last_; shape changes first go
 * through DeterminaMiu to refresh μ. The edition combo retunes the map, province lists and table
 * title through normChanged. Command1_Click checks the altitude against the record, fills
 * handBack, marks the record and accepts.
 */
#include "sovrcar_neve.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "ClimateWidgets.h"
#include "Prompter.h"
#include "Twips.h"
#include "VbConv.h"

using climate::inputField;
using climate::noteLabel;
using climate::outputField;
using climate::SnowZone;

namespace {

// The province lists of the 2008 code as it names them.
const char* const kProvinces2008[4] = {
    "Aosta, Belluno, Bergamo, Biella, Bolzano, Brescia, Como, Cuneo, Lecco, Pordenone, Sondrio, "
    "Torino, Trento, Udine, Verbania, Vercelli, Vicenza",
    "Alessandria, Ancona, Asti, Bologna, Cremona, Forlì-Cesena, Lodi, Milano, Modena, Novara, "
    "Parma, Pavia, Pesaro e Urbino, Piacenza, Ravenna, Reggio Emilia, Rimini, Treviso, Varese",
    "Arezzo, Ascoli Piceno, Bari, Campobasso, Chieti, Ferrara, Firenze, Foggia, Genova, Gorizia, "
    "Imperia, Isernia, La Spezia, Lucca, Macerata, Mantova, Massa Carrara, Padova, Perugia, "
    "Pescara, Pistoia, Prato, Rovigo, Savona, Teramo, Trieste, Venezia, Verona",
    "Agrigento, Avellino, Benevento, Brindisi, Cagliari, Caltanisetta, Carbonia-Iglesias, "
    "Caserta, Catania, Catanzaro, Cosenza, Crotone, Enna, Frosinone, Grosseto, L'Aquila, Latina, "
    "Lecce, Livorno, Matera, Medio Campidano, Messina, Napoli, Nuoro, Ogliastra, Olbia Tempio, "
    "Oristano, Palermo, Pisa, Potenza, Ragusa, Reggio Calabria, Rieti, Roma, Salerno, Sassari, "
    "Siena, Siracusa, Taranto, Terni, Trapani, Vibo Valentia, Viterbo",
};

// Option index 0..3 maps to zones in the same order as the radio buttons and kProvinces2008.
const SnowZone kZones[4] = {SnowZone::AlpinaI, SnowZone::MediterraneaI, SnowZone::II,
                            SnowZone::III};

// The provinces the edition names in a zone, as its option's list shows them.
QString provinceList(int option, climate::Norm norm) {
    // The 2008 edition uses its fixed text. Other editions build the list from the province table,
    // keeping provinces the edition names in that zone, sorted by foldPlaceName's key.
    if (norm == climate::Norm::DM2008) return QString::fromUtf8(kProvinces2008[option]);
    QStringList names;
    for (const climate::ProvinceInfo& p : climate::provinces())
        if (climate::provinceNamed(p, norm) && climate::provinceSnowZone(p, norm) == kZones[option])
            names << QString::fromUtf8(p.name);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return climate::foldPlaceName(a) < climate::foldPlaceName(b);
    });
    return names.join(QStringLiteral(", "));
}

QString coefficientTableTitle(climate::Norm norm) {
    // DM2018 gets its own title; any other edition gets the second one.
    return norm == climate::Norm::DM2018
               ? QStringLiteral(
                     "Tabella 3.4.I - Valori di C<sub>E</sub> per diverse classi di "
                     "esposizione")
               : QStringLiteral("Tabella 3.5.V - Valori di Ce per diverse Classi di Topografia");
}

// Read-only, with no selection and no focus. Only the middle column of a three-column table is
// left-aligned. Scroll bars are off, so callers must size the table to show every row.
QTableWidget* referenceTable(const QStringList& headers, const QList<QStringList>& rows,
                             QWidget* parent) {
    auto* t = new QTableWidget(rows.size(), headers.size(), parent);
    t->setHorizontalHeaderLabels(headers);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->setWordWrap(true);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(rows[r][c]);
            item->setTextAlignment(c == 1 && headers.size() == 3
                                       ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                       : Qt::Alignment(Qt::AlignCenter));
            t->setItem(r, c, item);
        }
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return t;
}

}  // namespace

// buildUi must run before the calls below, which use its widgets.
sovrcar_neve::sovrcar_neve(DatiAnalisi& record, platform::Prompter& prompter, QWidget* parent)
    : QDialog(parent), record_(record), prompter_(prompter) {
    setWindowTitle(QStringLiteral("Carico da neve"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // The edition and place row on the first tab, and the longer lists of 2018, need more
    // room than the old design (7500 x 7065 twips).
    setFixedSize(platform::twipsToPx(8400), platform::twipsToPx(7965));
    // The dialogs were laid out for an 8-point font.
    QFont dialogFont = font();
    dialogFont.setPointSizeF(8);
    setFont(dialogFont);
    buildUi();
    // Subtracting the rect's centre from the screen centre gives the top-left corner that centres
    // the dialog. A null screen leaves the position unchanged.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());

    // Load: the one-pitch picture, the first tab, then the shape coefficient and the load.
    Copertura->setPitches(1);
    // DeterminaMiu fills Text5 with μ before Calcola_qs reads it.
    SSTab1->setCurrentIndex(0);
    DeterminaMiu();
    Calcola_qs();
}

void sovrcar_neve::buildUi() {
    // The tabs are built before the connections below, which use fields the tab builders create.
    SSTab1 = new QTabWidget(this);
    SSTab1->addTab(buildZoneTab(), QStringLiteral("Zona, Hslm"));
    SSTab1->addTab(buildCoefficientTab(), QStringLiteral("Coeff. Esposizione, Termico"));
    SSTab1->addTab(buildShapeTab(), QStringLiteral("Coeff. Forma Copertura"));

    auto* results = new QGroupBox(this);
    auto* grid = new QGridLayout(results);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    Text6 = outputField(results);
    Text2 = outputField(results, 70);
    Text8 = outputField(results);
    Text1 = outputField(results, 70);
    // The two final values are bold.
    for (QLineEdit* f : {Text2, Text1}) {
        QFont bold = f->font();
        bold.setBold(true);
        f->setFont(bold);
    }
    grid->addWidget(new QLabel(QStringLiteral("q<sub>sk</sub> ="), results), 0, 0, 1, 2);
    grid->addWidget(Text6, 0, 2);
    grid->addWidget(Text2, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("daN/m²"), results), 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("q<sub>s</sub> = μ<sub>i</sub> q<sub>sk</sub> "
                                              "C<sub>e</sub> C<sub>t</sub> ="),
                               results),
                    1, 0, 1, 2);
    grid->addWidget(Text8, 2, 0, 1, 3);
    grid->addWidget(Text1, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("daN/m²"), results), 2, 4);
    grid->setColumnStretch(2, 1);

    auto* buttons = climate::applyCancelRow(this, Command1, Command2);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->setSpacing(4);
    main->addWidget(SSTab1, 1);
    main->addWidget(results);
    main->addLayout(buttons);

    // Events.
    connect(Text7, &QLineEdit::textChanged, this, [this] { Text7_Change(); });
    for (QLineEdit* f : {Text3, Text4, Text5})
        connect(f, &QLineEdit::textChanged, this, [this] { Calcola_qs(); });
    // The slope sets μ, and μ feeds the load, hence this order.
    connect(Text9, &QLineEdit::textChanged, this, [this] {
        DeterminaMiu();
        Calcola_qs();
    });
    for (QRadioButton* o : {Option1, Option9, Option2, Option3})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (!on) return;
            // A zone chosen by hand that the place does not have: the place no longer holds.
            if (!choosingFromPlace_ && place_.isValid() &&
                chosenZone() != climate::placeSnowZone(place_, norm()))
                setPlaceText(QString());
            Calcola_qs();
        });
    connect(CboNorma, &QComboBox::currentIndexChanged, this, [this] { normChanged(); });
    connect(TxtLuogo, &climate::PlaceEdit::placeCommitted, this, [this] { placeCommitted(); });
    for (QRadioButton* o : {Option4, Option5, Option6, Option7})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (!on) return;
            DeterminaMiu();
            Calcola_qs();
        });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Cancel leaves record_ untouched.
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* sovrcar_neve::buildZoneTab() {
    auto* page = new QWidget(this);
    // Mixed areas open the province menu; single-zone areas report zoneClicked below.
    Mappa = new climate::ZoneMapWidget(climate::ZoneMap::Snow, page);
    Mappa->setFixedSize(130, 169);
    connect(Mappa, &climate::ZoneMapWidget::mixedAreaClicked, this,
            [this](int area, const QPoint& at) { offerProvinces(area, at); });

    CboNorma = climate::normChoice(page);
    TxtLuogo = new climate::PlaceEdit(page);
    LblLuogo = noteLabel(page, true);
    auto* placeRow = climate::normPlaceRow(page, CboNorma, TxtLuogo);

    Option1 = new QRadioButton(QStringLiteral("ZONA I  - Alpina"), page);
    Option9 = new QRadioButton(QStringLiteral("ZONA I  - Mediterranea"), page);
    Option2 = new QRadioButton(QStringLiteral("ZONA II : "), page);
    Option3 = new QRadioButton(QStringLiteral("ZONA III : "), page);
    // The group makes the four options exclusive even though they sit in different layouts.
    auto* group = new QButtonGroup(page);
    QRadioButton* options[4] = {Option1, Option9, Option2, Option3};
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    auto* bottom = new QVBoxLayout;
    bottom->setSpacing(0);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    // Option i uses the colour of zone i+1, matching ZoneMap's snow numbering. The lists start
    // with the 2008 text, and normChanged replaces it. Clicking a list checks its option only
    // while that option is enabled.
    for (int i = 0; i < 4; ++i) {
        group->addButton(options[i]);
        QFont bold = font();
        bold.setBold(true);
        options[i]->setFont(bold);
        auto* swatch = new QLabel(page);
        swatch->setFixedSize(12, 12);
        swatch->setStyleSheet(QStringLiteral("background:%1; border:1px solid #5a5a5a;")
                                  .arg(climate::ZoneMap::snowZoneColor(i + 1).name()));
        auto* row = new QHBoxLayout;
        row->addWidget(swatch);
        row->addWidget(options[i], 1);
        // Zone III's long list runs under the map, across the whole tab.
        QVBoxLayout* column = i < 3 ? right : bottom;
        column->addLayout(row);
        auto* list = new climate::ClickableLabel(provinceList(i, climate::Norm::DM2008), page);
        list->setWordWrap(true);
        list->setFont(small);
        list->setContentsMargins(16, 0, 0, 1);
        list->setCursor(Qt::PointingHandCursor);
        ProvinceList.append(list);
        QRadioButton* option = options[i];
        connect(list, &climate::ClickableLabel::clicked, this, [option] {
            if (option->isEnabled()) option->setChecked(true);
        });
        column->addWidget(list);
    }
    right->addStretch(1);
    // Starting with zone III checked keeps chosenZone from returning None in the exclusive group.
    Option3->setChecked(true);

    connect(Mappa, &climate::ZoneMapWidget::zoneClicked, this,
            [this](int zone) { chooseZone(static_cast<SnowZone>(zone)); });

    // Default altitude 750 m, whole numbers only.
    Text7 = inputField(page, QStringLiteral("750"), climate::KeyRule::WholeNumber, 60);
    auto* altitude = new QHBoxLayout;
    auto* caption =
        new QLabel(QStringLiteral("Altezza Livello mare . . . . . . . . . . . . . . ."), page);
    altitude->addWidget(caption);
    altitude->addStretch(1);
    altitude->addWidget(new QLabel(QStringLiteral("a<sub>s</sub> ="), page));
    altitude->addWidget(Text7);
    altitude->addWidget(new QLabel(QStringLiteral("m."), page));

    // Legend of the regions whose provinces lie in several zones.
    auto* legend = new QHBoxLayout;
    legend->setSpacing(3);
    auto* stripes = new QLabel(page);
    QPixmap swatch(12, 12);
    {
        QPainter painter(&swatch);
        painter.fillRect(swatch.rect(), climate::stripedBrush({climate::ZoneMap::snowZoneColor(1),
                                                               climate::ZoneMap::snowZoneColor(3)},
                                                              2));
        painter.setPen(QColor(0x5a, 0x5a, 0x5a));
        painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    }
    stripes->setPixmap(swatch);
    auto* legendText =
        new QLabel(QStringLiteral("Province in più zone:\nclic per sceglierla"), page);
    legendText->setFont(small);
    legend->addWidget(stripes, 0, Qt::AlignTop);
    legend->addWidget(legendText, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(Mappa);
    left->addLayout(legend);
    left->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right, 1);
    // Hidden until Calcola_qs reports that local data apply.
    LblQuota = noteLabel(page, true);
    LblQuota->hide();
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(2);
    v->addLayout(placeRow);
    v->addWidget(LblLuogo);
    v->addLayout(top);
    v->addLayout(bottom);
    v->addStretch(1);
    v->addLayout(altitude);
    v->addWidget(LblQuota);
    return page;
}

QWidget* sovrcar_neve::buildCoefficientTab() {
    // The table's fixed height is the header plus three 44-pixel rows plus 4, which fits all rows
    // with the scroll bars off. Ce and Ct default to "1,00" with a decimal comma.
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(8, 6, 8, 6);
    auto* title = new QLabel(coefficientTableTitle(climate::Norm::DM2008), page);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    LblTabellaCe = title;
    v->addWidget(title);
    auto* table = referenceTable(
        {QStringLiteral("TOPOGRAFIA"), QStringLiteral("DESCRIZIONE"), QStringLiteral("Ce")},
        {{QStringLiteral("Battuta dai Venti"),
          QStringLiteral("Aree pianeggianti non ostruite esposte su tutti i lati, senza "
                         "costruzioni o alberi più alti"),
          QStringLiteral("0,90")},
         {QStringLiteral("Normale"),
          QStringLiteral("Aree in cui non è presente una significativa rimozione di neve sulla "
                         "costruzione prodotta dal vento, a causa del terreno, altre costruzioni "
                         "o alberi"),
          QStringLiteral("1,00")},
         {QStringLiteral("Riparata"),
          QStringLiteral("Aree in cui la costruzione considerata è sensibilmente più bassa del "
                         "circostante terreno o circondata da costruzioni o alberi più alti"),
          QStringLiteral("1,10")}},
        page);
    table->setColumnWidth(0, 105);
    table->setColumnWidth(2, 45);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table->verticalHeader()->setDefaultSectionSize(44);
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height() + 3 * 44 + 4);
    v->addWidget(table);

    Text3 = inputField(page, QStringLiteral("1,00"), climate::KeyRule::DecimalComma, 60);
    auto* ceRow = new QHBoxLayout;
    ceRow->addWidget(new QLabel(QStringLiteral("Coefficiente di Esposizione . . . . . . . . . . . "
                                               ". C<sub>e</sub> ="),
                                page));
    ceRow->addWidget(Text3);
    ceRow->addStretch(1);
    v->addLayout(ceRow);

    auto* note = new QLabel(
        QStringLiteral(
            "Il coefficiente termico può essere utilizzato per tener conto della riduzione del "
            "carico neve a causa dello scioglimento della stessa, causata dalla perdita di "
            "calore della costruzione. Tale coefficiente tiene conto delle proprietà di "
            "isolamento termico del materiale utilizzato in copertura. In assenza di uno "
            "specifico e documentato studio, deve essere utilizzato Ct=1."),
        page);
    note->setWordWrap(true);
    v->addSpacing(6);
    v->addWidget(note);
    Text4 = inputField(page, QStringLiteral("1,00"), climate::KeyRule::DecimalComma, 60);
    auto* ctRow = new QHBoxLayout;
    ctRow->addWidget(new QLabel(
        QStringLiteral("Coefficiente Termico . . . . . . . . . . . . . . . . . C<sub>t</sub> ="),
        page));
    ctRow->addWidget(Text4);
    ctRow->addStretch(1);
    v->addLayout(ctRow);
    v->addStretch(1);
    return page;
}

QWidget* sovrcar_neve::buildShapeTab() {
    // Single pitch and no parapet are the defaults. The slope starts empty, and μ in Text5 is
    // written by DeterminaMiu but stays editable; Calcola_qs reads whatever it holds.
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(8, 6, 8, 6);
    auto* title =
        new QLabel(QStringLiteral("Tabella 3.4.II - Valori del coefficiente di Forma"), page);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    v->addWidget(title);
    auto* table =
        referenceTable({QStringLiteral("Coefficiente di forma"), QStringLiteral("0° ≤ α ≤ 30°"),
                        QStringLiteral("30° < α < 60°"), QStringLiteral("α ≥ 60°")},
                       {{QStringLiteral("μ1"), QStringLiteral("0,80"),
                         QStringLiteral("0,80·(60 − α)/30"), QStringLiteral("0,00")}},
                       page);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->verticalHeader()->setDefaultSectionSize(24);
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height() + 24 + 4);
    v->addWidget(table);

    auto* type = new QGroupBox(QStringLiteral("Tipo Copertura"), page);
    Option6 = new QRadioButton(QStringLiteral("Ad una Falda"), type);
    Option7 = new QRadioButton(QStringLiteral("a due Falde"), type);
    auto* tl = new QVBoxLayout(type);
    tl->addWidget(Option6);
    tl->addWidget(Option7);
    Option6->setChecked(true);

    auto* parapet = new QGroupBox(QStringLiteral("Parapetto"), page);
    Option4 = new QRadioButton(QStringLiteral("Con Parapetto"), parapet);
    Option5 = new QRadioButton(QStringLiteral("Senza Parapetto"), parapet);
    auto* pl = new QVBoxLayout(parapet);
    pl->addWidget(Option4);
    pl->addWidget(Option5);
    Option5->setChecked(true);

    Text9 = inputField(page, QString(), climate::KeyRule::DecimalComma, 60);
    Text5 = inputField(page, QString(), climate::KeyRule::DecimalComma, 60);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Inclinazione falda  α° ="), page), 0, 0);
    fields->addWidget(Text9, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Coeff. di forma  μ<sub>i</sub> ="), page), 1, 0);
    fields->addWidget(Text5, 1, 1);

    auto* choices = new QVBoxLayout;
    choices->addWidget(type);
    choices->addWidget(parapet);
    choices->addLayout(fields);
    choices->addStretch(1);

    Copertura = new climate::RoofPicture(page);
    auto* row = new QHBoxLayout;
    row->addLayout(choices);
    row->addWidget(Copertura, 1);
    v->addLayout(row, 1);
    return page;
}

SnowZone sovrcar_neve::chosenZone() const {
    // Tested in the order I-Alpina, I-Mediterranea, II, III.
    if (Option1->isChecked()) return SnowZone::AlpinaI;
    if (Option9->isChecked()) return SnowZone::MediterraneaI;
    if (Option2->isChecked()) return SnowZone::II;
    if (Option3->isChecked()) return SnowZone::III;
    return SnowZone::None;
}

// Unknown zones and disabled options leave the choice unchanged. A successful setChecked fires the
// toggled handler, which recomputes the load.
void sovrcar_neve::chooseZone(SnowZone zone) {
    QRadioButton* option = nullptr;
    switch (zone) {
        case SnowZone::AlpinaI:
            option = Option1;
            break;
        case SnowZone::MediterraneaI:
            option = Option9;
            break;
        case SnowZone::II:
            option = Option2;
            break;
        case SnowZone::III:
            option = Option3;
            break;
        default:
            return;
    }
    if (option->isEnabled()) option->setChecked(true);
}

climate::Norm sovrcar_neve::norm() const {
    return climate::normOf(CboNorma);
}

void sovrcar_neve::setNorm(climate::Norm n) {
    climate::setNormOf(CboNorma, n);
}

// The map, province lists and Ce title follow the new edition. A valid place is read again so its
// zone follows the edition too. The final recompute covers the case where the zone did not change
// and no toggle fired.
void sovrcar_neve::normChanged() {
    const climate::Norm n = norm();
    Mappa->setNorm(n);
    for (int i = 0; i < 4; ++i) ProvinceList[i]->setText(provinceList(i, n));
    LblTabellaCe->setText(coefficientTableTitle(n));
    if (place_.isValid()) setPlaceText(place_.text());
    Calcola_qs();
}

// Returns true when a place is found or the text is empty, and false for any other reading. Only a
// found place sets the zone. readPlace is given place_ together with the edit and its label.
bool sovrcar_neve::setPlaceText(const QString& text) {
    const climate::PlaceReading read = climate::readPlace(text, TxtLuogo, LblLuogo, place_);
    if (read != climate::PlaceReading::Found) return read == climate::PlaceReading::Empty;
    applyPlaceZone();
    return true;
}

// Reads place_.province, so it is called only after a Found reading. The flag is raised around
// chooseZone so the radio handler keeps the place. The label names the zone and edition, and notes
// when the edition does not name the province.
void sovrcar_neve::applyPlaceZone() {
    const climate::Norm n = norm();
    const SnowZone zone = climate::placeSnowZone(place_, n);
    choosingFromPlace_ = true;
    chooseZone(zone);
    choosingFromPlace_ = false;
    QString text = climate::ZoneMap::snowZoneName(static_cast<int>(zone)) +
                   QStringLiteral(" secondo il ") + climate::normTitle(n);
    if (!climate::provinceNamed(*place_.province, n))
        text += QStringLiteral(
            " (provincia non nominata dalla norma: zona della provincia da cui "
            "è nata)");
    LblLuogo->setText(text);
}

void sovrcar_neve::placeCommitted() {
    setPlaceText(TxtLuogo->text());
    Calcola_qs();
}

// Out-of-range indices are ignored. Closing any previous menu first keeps one open at a time, and
// WA_DeleteOnClose frees each menu when it closes. Choosing an entry feeds the province code to
// setPlaceText as if typed, which sets the zone, then recomputes.
void sovrcar_neve::offerProvinces(int area, const QPoint& globalPos) {
    const auto& areas = Mappa->map().areas();
    if (area < 0 || area >= areas.size()) return;
    if (MenuProvince) MenuProvince->close();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSection(areas[area].region + QStringLiteral(": scegliere la provincia"));
    for (const climate::ProvinceChoice& c : areas[area].choices) {
        QAction* a =
            menu->addAction(c.name + QStringLiteral(" (") + c.code + QStringLiteral(")  -  ") +
                            climate::ZoneMap::snowZoneName(c.zone));
        a->setData(c.code);
        connect(a, &QAction::triggered, this, [this, code = c.code] {
            setPlaceText(code);
            Calcola_qs();
        });
    }
    MenuProvince = menu;
    menu->popup(globalPos);
}

// The raw field texts are passed through, and computeSnow does the parsing. The cursor is moved to
// position 0 so long formulas show their start.
void sovrcar_neve::Calcola_qs() {
    climate::SnowInputs in;
    in.norm = norm();
    in.zone = chosenZone();
    in.altitude = Text7->text();
    in.ce = Text3->text();
    in.ct = Text4->text();
    in.mu = Text5->text();
    last_ = climate::computeSnow(in);
    Text6->setText(last_.text6);
    Text2->setText(last_.text2);
    Text8->setText(last_.text8);
    Text1->setText(last_.text1);
    for (QLineEdit* f : {Text6, Text8}) f->setCursorPosition(0);
    LblQuota->setText(last_.localData ? climate::snowLocalDataNote(in.norm) : QString());
    LblQuota->setVisible(last_.localData);
}

// Only refreshes μ and the roof picture; callers recompute the load afterwards.
void sovrcar_neve::DeterminaMiu() {
    const float mu = climate::shapeCoefficient(Text9->text(), Option4->isChecked());
    Copertura->setPitches(Option7->isChecked() ? 2 : 1);
    Text5->setText(climate::shapeCoefficientText(mu));
}

// Runs on every keystroke. Empty text stays silent, a valid altitude recomputes, and any other
// state beeps and explains, leaving the previous results shown.
void sovrcar_neve::Text7_Change() {
    const climate::AltitudeState state = climate::snowAltitudeState(Text7->text());
    if (state == climate::AltitudeState::Empty) return;
    if (state == climate::AltitudeState::Valid) {
        Calcola_qs();
        return;
    }
    prompter_.beep();
    prompter_.message(climate::snowAltitudeMessage(state));
}

// An empty altitude is reported as non-numeric. If the wind load is active with a stored altitude,
// a different one is refused: stored 300 with 750 typed shows the conflict message. A stored 0
// never blocks.
void sovrcar_neve::Command1_Click() {
    // An altitude the field refused (or none) would hand back a result computed for
    // another altitude: it is refused here as well.
    climate::AltitudeState state = climate::snowAltitudeState(Text7->text());
    if (state != climate::AltitudeState::Valid) {
        if (state == climate::AltitudeState::Empty) state = climate::AltitudeState::NotNumeric;
        prompter_.beep();
        prompter_.message(climate::snowAltitudeMessage(state));
        climate::selectField(Text7);
        return;
    }
    const float as = vb::CSng(Text7->text());
    if (record_.VentoAttivo == 1 && record_.QuotaSlm != 0 && as != record_.QuotaSlm) {
        prompter_.beep();
        prompter_.message(climate::snowAltitudeConflictMessage(record_.QuotaSlm),
                          platform::vbOKOnly | platform::vbCritical,
                          QString::fromLatin1(climate::kAltitudeConflictCaption));
        climate::selectField(Text7);
        return;
    }
    // The accepted altitude is stored, and the load is recomputed so handBack carries values for
    // exactly these fields.
    record_.QuotaSlm = as;
    Calcola_qs();

    handBack.formula = Text8->text();
    handBack.value = Text1->text();
    handBack.hslm = Text7->text();
    handBack.zona = climate::snowZoneCode(chosenZone());
    handBack.mu = Text5->text();
    handBack.ce = Text3->text();
    handBack.ct = Text4->text();
    // Roof pitches and parapet are handed back as the integers 2 or 1 and 1 or 0.
    handBack.nFalde = Option7->isChecked() ? 2 : 1;
    handBack.parapetto = Option4->isChecked() ? 1 : 0;
    handBack.norma = climate::normCode(norm());
    handBack.luogo = place_.text();
    record_.NeveAttiva = 1;
    accept();
}
