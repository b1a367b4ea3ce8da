/*
 * Builds and runs the barcode dialog: symbology and field lists, position, angle and
 * character-count fields, and a sample drawn from a trial number in a chosen font. carica fills
 * the widgets from a ValoriCodBarre and keeps it as the base. valori copies that base and
 * overwrites it with what the widgets hold now. conferma validates through confermaCodBarre and
 * closes only when chiudiSeConfermato allows, recording esito_. Changing the symbology, the trial
 * number or the font redraws the sample through aggiornaCampione.
 */
#include "TipoCodBarre.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "BarcodeFont.h"
#include "DeviceContext.h"
#include "RegoleDialoghi.h"
#include "VbConv.h"
#include "WidgetDialoghi.h"

namespace velmora {

namespace {
// Shared field factory, called with the width this dialog uses for its position fields.
QLineEdit* campo(const char* nome, QWidget* parent) {
    return campoDialogo(nome, parent, 80);
}
}  // namespace

TipoCodBarre::TipoCodBarre(const ContestoDialogo& contesto, QWidget* parent)
    : QDialog(parent), ctx(contesto) {
    setObjectName(QStringLiteral("TipoCodBarre"));
    // The sample is drawn in the barcode font the designer proposes.
    BarcodeFont::registerFont();
    auto* cornTipo = new QGroupBox(QStringLiteral("Tipo Codice"), this);
    Combo2 = new QComboBox(cornTipo);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    // The first entry is a blank, which carica selects when the stored symbology is not in the
    // list.
    Combo2->addItems({QStringLiteral(" "), QStringLiteral("EAN13"), QStringLiteral("EAN8"),
                      QStringLiteral("UPC-A"), QStringLiteral("UPC-E")});
    (new QHBoxLayout(cornTipo))->addWidget(Combo2);

    FrameCampi = new QGroupBox(this);
    Combo1 = new QComboBox(FrameCampi);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(220);
    (new QHBoxLayout(FrameCampi))->addWidget(Combo1);

    auto* cornPos = new QGroupBox(QStringLiteral("Posizione (mm.)"), this);
    Text3 = campo("Text3", cornPos);
    Text4 = campo("Text4", cornPos);
    Text2 = campo("Text2", cornPos);
    Text8 = campo("Text8", cornPos);
    Text8->setToolTip(QStringLiteral("Numero di Caratteri del Campo da stampare"));
    auto* gp = new QGridLayout(cornPos);
    gp->addWidget(new QLabel(QStringLiteral("Pos. X="), cornPos), 0, 0);
    gp->addWidget(Text3, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Y="), cornPos), 0, 2);
    gp->addWidget(Text4, 0, 3);
    gp->addWidget(new QLabel(QStringLiteral("Angolo Rotazione"), cornPos), 1, 0);
    gp->addWidget(Text2, 1, 1);
    gp->addWidget(new QLabel(QStringLiteral("NCar="), cornPos), 1, 2);
    gp->addWidget(Text8, 1, 3);

    auto* cornEs = new QGroupBox(QStringLiteral("Esempio"), this);
    Text1 = new QLineEdit(cornEs);
    Text1->setObjectName(QStringLiteral("Text1"));
    Label2 = new QLabel(cornEs);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setMinimumSize(360, 70);
    txtCar = new QLabel(cornEs);
    txtCar->setObjectName(QStringLiteral("txtCar"));
    Command3 = new QPushButton(QStringLiteral("Carattere"), cornEs);
    Command3->setObjectName(QStringLiteral("Command3"));
    auto* ge = new QGridLayout(cornEs);
    ge->addWidget(new QLabel(QStringLiteral("Numero di prova"), cornEs), 0, 0);
    ge->addWidget(Text1, 0, 1);
    ge->addWidget(Command3, 0, 2);
    ge->addWidget(Label2, 1, 0, 1, 3);
    ge->addWidget(txtCar, 2, 0, 1, 3);

    auto* pulsanti = rigaPulsanti(this, Command1, Command2);

    auto* sopra = new QHBoxLayout;
    sopra->addWidget(cornTipo);
    sopra->addWidget(FrameCampi);
    auto* l = new QVBoxLayout(this);
    l->addLayout(sopra);
    l->addWidget(cornPos);
    l->addWidget(cornEs);
    l->addLayout(pulsanti);

    // Key filters for the four position fields, with the OK button passed in as well; the trial
    // number gets a free filter that accepts any key.
    filtriPosizione(Text3, Text4, Text2, Text8, Command1);
    new FiltroTasti(Text1, FiltroTasti::Libero);

    connect(Combo2, &QComboBox::currentTextChanged, this, [this] { aggiornaCampione(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { aggiornaCampione(); });
    // Without a prompter the font button does nothing. When a font is chosen, carattereVari is
    // cleared so valori reports that single font; cancelling the chooser leaves the font as it
    // was.
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (!ctx.prompter) return;
        if (auto f = ctx.prompter->chooseFont(carattere)) {
            carattere = *f;
            carattereVari = false;
            aggiornaCampione();
        }
    });
    connect(Command1, &QPushButton::clicked, this, [this] { conferma(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void TipoCodBarre::carica(const ValoriCodBarre& v) {
    // base keeps every field the dialog does not show, so valori can return those unchanged.
    // esito_ is reset so a reused dialog cannot report a previous outcome.
    base = v;
    esito_ = {};
    setWindowTitle(v.caption);
    carattere = v.carattere;
    carattereVari = v.carattereVari;
    const int i = Combo2->findText(v.Combo2);
    // An unknown or empty stored symbology selects index 0, the blank entry.
    Combo2->setCurrentIndex(i < 0 ? 0 : i);
    FrameCampi->setVisible(v.cornicCampiVisibile);
    FrameCampi->setTitle(v.etichettaCampi);
    Combo1->clear();
    QStringList elenco = v.elencoCombo1;
    // Sorted case-insensitively before adding, so "codice" comes before "Prezzo". findText then
    // locates the stored field by its text; when it is absent, index -1 leaves no selection.
    elenco.sort(Qt::CaseInsensitive);
    Combo1->addItems(elenco);
    Combo1->setCurrentIndex(Combo1->findText(v.Combo1));
    Combo1->setEnabled(v.Combo1Abilitato);
    Text3->setText(v.Text3);
    Text4->setText(v.Text4);
    Text2->setText(v.Text2);
    Text8->setText(v.Text8);
    Text1->setText(v.Text1);
    // The sample is drawn only after every field is filled, because it reads the symbology and the
    // trial number.
    aggiornaCampione();
    adjustSize();
}

// Starts from base so unshown fields survive. The combos are stored by their current text, not by
// index.
ValoriCodBarre TipoCodBarre::valori() const {
    ValoriCodBarre v = base;
    v.Combo2 = Combo2->currentText();
    v.Combo1 = Combo1->currentText();
    v.Text3 = Text3->text();
    v.Text4 = Text4->text();
    v.Text2 = Text2->text();
    v.Text8 = Text8->text();
    v.Text1 = Text1->text();
    v.carattere = carattere;
    v.carattereVari = carattereVari;
    return v;
}

void TipoCodBarre::aggiornaCampione() {
    // The font is applied first, then the label text is replaced with what campioneCodBarre builds
    // from the symbology and the trial number.
    mostraCampione(Label2, txtCar, carattere, carattereVari);
    Label2->setText(campioneCodBarre(Combo2->currentText(), Text1->text()));
}

// confermaCodBarre checks the values. chiudiSeConfermato then decides whether to close and records
// the outcome in esito_, which apri reads after exec returns.
void TipoCodBarre::conferma() {
    ValoriCodBarre v = valori();
    ConfermaDialogo c = confermaCodBarre(ctx, v);
    chiudiSeConfermato(this, c, base, v, esito_);
}

}  // namespace velmora
