/*
 * Builds and runs the dialog for lines, arcs, polylines and the body-row grid. carica reads the
 * purpose and the object kind from the caption and shows only the matching frames: the point
 * coordinates for a single line or arc, the vertex list for a single polyline, and the row
 * settings for the grid. The defaults frame appears when the purpose is neither insertion nor a
 * single object's properties. Edits to style, colour and thickness keep colore, stile and their
 * "various" flags in step and redraw the previews. valori merges the widgets into the loaded base,
 * and conferma validates through confermaLinea before closing.
 */
#include "TipoLinea.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "ListaVertici.h"
#include "RegoleDialoghi.h"
#include "VbConv.h"
#include "WidgetDialoghi.h"

namespace velmora {

namespace {
// Shared field factory at width 90 for every numeric field of this dialog.
QLineEdit* campo(const char* nome, QWidget* parent) {
    return campoDialogo(nome, parent, 90);
}
}  // namespace

TipoLinea::TipoLinea(const ContestoDialogo& contesto, QWidget* parent)
    : QDialog(parent), ctx(contesto) {
    setObjectName(QStringLiteral("TipoLinea"));

    FrameStile = new QGroupBox(this);
    // One click handler per style strip; the strip index k becomes the chosen style.
    creaStrisce(FrameStile, picture1, this, [this](int k) { scegliStile(k); });
    Text1 = campo("Text1", this);
    Command3 = new PulsanteColore(QStringLiteral("Colore Linea"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Label2 = new QLabel(QStringLiteral("Vari"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Spessore: mm."), this));
    riga->addWidget(Text1);
    riga->addStretch();
    riga->addWidget(Label2);
    riga->addWidget(Command3);

    auto* cornAnteprima = new QGroupBox(QStringLiteral("Anteprima"), this);
    Anteprima = new AnteprimaLinea(cornAnteprima);
    Anteprima->setObjectName(QStringLiteral("Anteprima"));
    AnteprimaRighe_ = new AnteprimaRighe(cornAnteprima);
    AnteprimaRighe_->setObjectName(QStringLiteral("AnteprimaRighe"));
    auto* la = new QVBoxLayout(cornAnteprima);
    la->addWidget(Anteprima);
    la->addWidget(AnteprimaRighe_);

    FrameLinea = new QGroupBox(QStringLiteral("Linea"), this);
    Text5 = campo("Text5", FrameLinea);
    Text6 = campo("Text6", FrameLinea);
    Text2 = campo("Text2", FrameLinea);
    Text3 = campo("Text3", FrameLinea);
    Text7 = campo("Text7", FrameLinea);
    Text8 = campo("Text8", FrameLinea);
    LabelX1 = new QLabel(FrameLinea);
    LabelY1 = new QLabel(QStringLiteral("Y1 ="), FrameLinea);
    LabelX2 = new QLabel(FrameLinea);
    LabelY2 = new QLabel(QStringLiteral("Y2 ="), FrameLinea);
    LabelX3 = new QLabel(FrameLinea);
    LabelY3 = new QLabel(QStringLiteral("Y3 ="), FrameLinea);
    auto* gl = new QGridLayout(FrameLinea);
    // Grid rows 0 to 2 hold points 1 to 3, each laid out as label, X field, label, Y field. The
    // fields pair up as Text5/Text6, Text2/Text3 and Text7/Text8, in that order.
    QLabel* etX[] = {LabelX1, LabelX2, LabelX3};
    QLabel* etY[] = {LabelY1, LabelY2, LabelY3};
    QLineEdit* cx[] = {Text5, Text2, Text7};
    QLineEdit* cy[] = {Text6, Text3, Text8};
    for (int i = 0; i < 3; ++i) {
        gl->addWidget(etX[i], i, 0);
        gl->addWidget(cx[i], i, 1);
        gl->addWidget(etY[i], i, 2);
        gl->addWidget(cy[i], i, 3);
    }

    Vertici = new ListaVertici(ctx.prompter, this);
    Vertici->setTitle(QStringLiteral("Coordinate Vertici Polilinea"));

    FrameRighe = new QGroupBox(QStringLiteral("Impostazioni Righe"), this);
    Text13 = campo("Text13", FrameRighe);
    Text12 = campo("Text12", FrameRighe);
    Check1 = new QCheckBox(QStringLiteral("Linee Verticali"), FrameRighe);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Linee Orizzontali"), FrameRighe);
    Check2->setObjectName(QStringLiteral("Check2"));
    auto* gr = new QGridLayout(FrameRighe);
    gr->addWidget(new QLabel(QStringLiteral("N° Righe x Pagina"), FrameRighe), 0, 0);
    gr->addWidget(Text13, 0, 1);
    gr->addWidget(new QLabel(QStringLiteral("Altezza Righe (mm.)"), FrameRighe), 1, 0);
    gr->addWidget(Text12, 1, 1);
    gr->addWidget(Check1, 2, 0);
    gr->addWidget(Check2, 2, 1);

    FrameDefault = cornicePredefiniti(this, LabelDefault);

    auto* pulsanti = rigaPulsanti(this, Command1, Command2);

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(FrameStile);
    sinistra->addLayout(riga);
    sinistra->addWidget(cornAnteprima);
    sinistra->addStretch();
    auto* destra = new QVBoxLayout;
    destra->addWidget(FrameLinea);
    destra->addWidget(Vertici);
    destra->addWidget(FrameRighe);
    destra->addWidget(FrameDefault);
    destra->addStretch();
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(sinistra);
    corpo->addLayout(destra);
    auto* l = new QVBoxLayout(this);
    l->addLayout(corpo);
    l->addLayout(pulsanti);

    // The coordinate filters chain X1, Y1, X2, Y2 to OK, and X3, Y3 to OK. The row count accepts
    // integers only.
    new FiltroTasti(Text1, FiltroTasti::Decimale);
    new FiltroTasti(Text5, FiltroTasti::Decimale, Text6);
    new FiltroTasti(Text6, FiltroTasti::Decimale, Text2);
    new FiltroTasti(Text2, FiltroTasti::Decimale, Text3);
    new FiltroTasti(Text3, FiltroTasti::Decimale, Command1);
    new FiltroTasti(Text7, FiltroTasti::Decimale, Text8);
    new FiltroTasti(Text8, FiltroTasti::Decimale, Command1);
    new FiltroTasti(Text13, FiltroTasti::Intero);
    new FiltroTasti(Text12, FiltroTasti::Decimale);

    // Connected to textEdited rather than textChanged, so the thickness that carica loads does not
    // trigger the style switch; only typing does.
    connect(Text1, &QLineEdit::textEdited, this, [this] { spessoreDigitato(); });
    connect(Command3, &QPushButton::clicked, this, [this] { scegliColore(); });
    // The row preview follows the row count, the height and both checkboxes, including when carica
    // sets them.
    for (QLineEdit* e : {Text12, Text13})
        connect(e, &QLineEdit::textChanged, this, [this] { aggiornaAnteprima(); });
    for (QCheckBox* c : {Check1, Check2})
        connect(c, &QCheckBox::toggled, this, [this] { aggiornaAnteprima(); });
    connect(Command1, &QPushButton::clicked, this, [this] { conferma(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void TipoLinea::carica(const ValoriLinea& v) {
    base = v;
    esito_ = {};
    setWindowTitle(v.caption);
    const ScopoDialogo scopo = scopoDaCaption(v.caption);
    const TipoOggettoLinea tipo = tipoLineaDaCaption(v.caption);
    // Coordinates and vertices are edited only when inserting an object or editing a single
    // object's properties.
    const bool uno = scopo == ScopoDialogo::Inserisci || scopo == ScopoDialogo::ProprietaUno;

    colore = v.colore;
    coloreVari = v.coloreVari;
    Command3->setColore(colore);
    Label2->setVisible(coloreVari);
    stileVari = v.stileVari;
    stile = v.stile;
    mostraStile(FrameStile, picture1, stile, stileVari);
    // A blank thickness stands for differing values; valori keeps spessoreVari only while the
    // field stays blank.
    Text1->setText(v.spessoreVari ? QString() : v.spessore);

    const bool arco = tipo == TipoOggettoLinea::Arco;
    // Shown for a single line or arc. The third point's label and fields are visible only for
    // arcs.
    FrameLinea->setVisible(uno && (tipo == TipoOggettoLinea::Linea || arco));
    FrameLinea->setTitle(arco ? QStringLiteral("Arco") : QStringLiteral("Linea"));
    LabelX1->setText(arco ? QStringLiteral("Punto iniziale  X1 =")
                          : QStringLiteral("Dal Punto       X1 ="));
    LabelX2->setText(arco ? QStringLiteral("Punto finale    X2 =")
                          : QStringLiteral("Al  Punto        X2 ="));
    LabelX3->setText(arco ? QStringLiteral("3° Punto    X3 =")
                          : QStringLiteral("Al  Punto        X3 ="));
    for (QWidget* w : {static_cast<QWidget*>(LabelX3), static_cast<QWidget*>(Text7),
                       static_cast<QWidget*>(LabelY3), static_cast<QWidget*>(Text8)})
        w->setVisible(arco);
    auto mostra = [](QLineEdit* e, const QString& s) {
        // Numeric text is reformatted to three decimals, so 12.5 shows as 12.500. Any other text,
        // including a blank, is shown as stored.
        e->setText(vb::IsNumeric(s) ? vb::Format(vb::CDbl(s), QStringLiteral("##0.000")) : s);
    };
    mostra(Text5, v.x1);
    mostra(Text6, v.y1);
    mostra(Text2, v.x2);
    mostra(Text3, v.y2);
    mostra(Text7, v.x3);
    mostra(Text8, v.y3);

    Vertici->setVisible(uno && tipo == TipoOggettoLinea::Polilinea);
    // A polyline's vertex list has neither the rectangle limit nor the circle layout.
    Vertici->imposta(QStringLiteral("Coordinate Vertici Polilinea"), false, false);
    Vertici->setVertici(v.verticiX, v.verticiY);

    // The row grid uses its own preview in place of the line preview.
    const bool righe = tipo == TipoOggettoLinea::Righe;
    FrameRighe->setVisible(righe);
    Text13->setText(v.righe);
    Text12->setText(v.altezza);
    Check1->setChecked(v.lineeVerticali);
    Check2->setChecked(v.lineeOrizzontali);
    Anteprima->setVisible(!righe);
    AnteprimaRighe_->setVisible(righe);

    // mostraPredefiniti words the defaults note from the purpose and the kind of new objects it
    // applies to.
    FrameDefault->setVisible(!uno);
    mostraPredefiniti(LabelDefault, scopo, QStringLiteral("le nuove linee, polilinee e archi"));
    aggiornaAnteprima();
    adjustSize();
}

ValoriLinea TipoLinea::valori() const {
    ValoriLinea v = base;
    v.colore = colore;
    v.coloreVari = coloreVari;
    v.stile = stile;
    v.stileVari = stileVari;
    v.spessore = Text1->text();
    // Stays "various" only if it was loaded that way and the field is still blank.
    v.spessoreVari = base.spessoreVari && Text1->text().trimmed().isEmpty();
    v.x1 = Text5->text();
    v.y1 = Text6->text();
    v.x2 = Text2->text();
    v.y2 = Text3->text();
    v.x3 = Text7->text();
    v.y3 = Text8->text();
    v.verticiX = Vertici->xs();
    v.verticiY = Vertici->ys();
    v.righe = Text13->text();
    v.altezza = Text12->text();
    v.lineeVerticali = Check1->isChecked();
    v.lineeOrizzontali = Check2->isChecked();
    return v;
}

void TipoLinea::scegliStile(int indice) {
    // Picking a strip clears stileVari and redraws the strips with the new one marked.
    stile = indice;
    stileVari = false;
    mostraStile(FrameStile, picture1, indice, false);
    aggiornaAnteprima();
}

void TipoLinea::spessoreDigitato() {
    // Thick lines are drawn solid: show it as the user types.
    const QString t = Text1->text();
    // Style 1 is selected only when the thickness is numeric and above 1, the style is not 0 and
    // the style is not "various". Typing 1.5 with style 3 selects style 1; with style 0, or with a
    // thickness of 1, the style is left alone.
    if (vb::IsNumeric(t) && vb::CDbl(t) > 1 && stile != 0 && !stileVari) scegliStile(1);
    aggiornaAnteprima();
}

void TipoLinea::scegliColore() {
    // The marker is hidden and the preview redrawn only when chiediColore returns true; otherwise
    // nothing changes here.
    if (chiediColore(ctx.prompter, Command3, colore, coloreVari)) {
        Label2->setVisible(false);
        aggiornaAnteprima();
    }
}

int TipoLinea::decimi() const {
    // decimiDiMm converts the thickness text into the integer that both previews take.
    return decimiDiMm(Text1->text());
}

void TipoLinea::aggiornaAnteprima() {
    Anteprima->imposta(colore, stile, decimi());
    AnteprimaRighe::Dati d;
    d.colore = colore;
    d.stile = stile;
    d.decimi = decimi();
    // A non-numeric row count or height is previewed as 0.
    d.righe = vb::IsNumeric(Text13->text()) ? vb::CDbl(Text13->text()) : 0;
    d.altezza = vb::IsNumeric(Text12->text()) ? vb::CDbl(Text12->text()) : 0;
    d.verticali = Check1->isChecked();
    d.orizzontali = Check2->isChecked();
    // The printable page height is passed to the row preview only when it is positive; otherwise d
    // keeps the value that Dati starts with.
    if (ctx.altezzaStampabile > 0) d.altezzaPagina = ctx.altezzaStampabile;
    AnteprimaRighe_->imposta(d);
}

void TipoLinea::conferma() {
    ValoriLinea v = valori();
    ConfermaDialogo c = confermaLinea(ctx, v);
    // When confermaLinea changes the thickness text, the field is updated to match before the
    // dialog either closes or stays open.
    if (v.spessore != Text1->text()) Text1->setText(v.spessore);
    chiudiSeConfermato(this, c, base, v, esito_);
}

}  // namespace velmora
