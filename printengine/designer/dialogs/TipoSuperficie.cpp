/*
 * Builds and runs the dialog for surfaces, rectangles and circles: outline style, colour and
 * thickness, a fill pattern with its colour or a bitmap picture, a preview, and the vertex list.
 * carica reads the purpose and the kind from the caption, hides the picture fill for everything
 * but free surfaces, and sets the fill row with signals blocked. Choosing the picture row asks for
 * a bitmap until one loads or the user cancels, then keeps its path and the registered brush
 * handle. valori merges the widgets into the loaded base, and conferma validates through
 * confermaSuperficie before closing.
 */
#include "TipoSuperficie.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "DeviceContext.h"
#include "ListaVertici.h"
#include "RegoleDialoghi.h"
#include "VbConv.h"
#include "WidgetDialoghi.h"

namespace velmora {

namespace {
// The list row index is stored as campitura, so this order is the fill code: row 8 is the picture
// fill.
const char* CAMPITURE[] = {"Linee Orizzontali", "Linee Verticali", "Diagonale su", "Diagonale giù",
                           "Quadratini",        "Rombi",           "Solido",       "Trasparente",
                           "Immagine"};
}

TipoSuperficie::TipoSuperficie(const ContestoDialogo& contesto, QWidget* parent)
    : QDialog(parent), ctx(contesto) {
    setObjectName(QStringLiteral("TipoSuperficie"));

    FrameStile = new QGroupBox(this);
    creaStrisce(FrameStile, picture1, this, [this](int k) { scegliStile(k); });
    Text1 = campoDialogo("Text1", this, 90);
    Command3 = new PulsanteColore(QStringLiteral("Colore Contorno"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Label6 = new QLabel(QStringLiteral("Vari"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Spessore  mm."), this));
    riga->addWidget(Text1);
    riga->addStretch();
    riga->addWidget(Label6);
    riga->addWidget(Command3);

    auto* cornCamp = new QGroupBox(QStringLiteral("Tipo Campitura"), this);
    List2 = new QListWidget(cornCamp);
    List2->setObjectName(QStringLiteral("List2"));
    for (const char* c : CAMPITURE) List2->addItem(QString::fromUtf8(c));
    List2->setMaximumHeight(100);
    Command4 = new PulsanteColore(QStringLiteral("Colore Campitura"), cornCamp);
    Command4->setObjectName(QStringLiteral("Command4"));
    Label9 = new QLabel(QStringLiteral("Vari"), cornCamp);
    Label9->setObjectName(QStringLiteral("Label9"));
    auto* lc = new QVBoxLayout(cornCamp);
    lc->addWidget(List2);
    auto* lcr = new QHBoxLayout;
    lcr->addWidget(Label9);
    lcr->addStretch();
    lcr->addWidget(Command4);
    lc->addLayout(lcr);

    auto* cornAnteprima = new QGroupBox(QStringLiteral("Anteprima"), this);
    Anteprima = new AnteprimaSuperficie(cornAnteprima);
    Anteprima->setObjectName(QStringLiteral("Anteprima"));
    (new QVBoxLayout(cornAnteprima))->addWidget(Anteprima);

    Vertici = new ListaVertici(ctx.prompter, this);
    FrameDefault = cornicePredefiniti(this, LabelDefault);

    auto* pulsanti = rigaPulsanti(this, Command1, Command2);

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(FrameStile);
    sinistra->addLayout(riga);
    sinistra->addWidget(cornCamp);
    auto* destra = new QVBoxLayout;
    destra->addWidget(cornAnteprima);
    destra->addWidget(Vertici);
    destra->addWidget(FrameDefault);
    destra->addStretch();
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(sinistra);
    corpo->addLayout(destra);
    auto* l = new QVBoxLayout(this);
    l->addLayout(corpo);
    l->addLayout(pulsanti);

    new FiltroTasti(Text1, FiltroTasti::Decimale);
    connect(Text1, &QLineEdit::textEdited, this, [this] { spessoreDigitato(); });
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (chiediColore(ctx.prompter, Command3, colore, coloreVari)) {
            Label6->setVisible(false);
            aggiornaAnteprima();
        }
    });
    // The fill colour has its own "various" flag but no marker of its own. Label9 marks a
    // "various" fill pattern, not its colour.
    connect(Command4, &QPushButton::clicked, this, [this] {
        if (chiediColore(ctx.prompter, Command4, coloreCampitura, coloreCampituraVari))
            aggiornaAnteprima();
    });
    // Mouse or keyboard: the user's choice of a fill (loading sets the row with signals blocked).
    connect(List2, &QListWidget::currentRowChanged, this, [this](int riga) {
        // A row of -1 arrives when the current row is cleared, and is ignored.
        if (riga >= 0) scegliCampitura(riga);
    });
    // Every vertex edit redraws the preview.
    connect(Vertici, &ListaVertici::cambiati, this, [this] { aggiornaAnteprima(); });
    connect(Command1, &QPushButton::clicked, this, [this] { conferma(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void TipoSuperficie::carica(const ValoriSuperficie& v) {
    base = v;
    esito_ = {};
    setWindowTitle(v.caption);
    const ScopoDialogo scopo = scopoDaCaption(v.caption);
    const TipoOggettoSuperficie tipo = tipoSuperficieDaCaption(v.caption);
    const bool uno = scopo == ScopoDialogo::Inserisci || scopo == ScopoDialogo::ProprietaUno;
    const bool cerchio = tipo == TipoOggettoSuperficie::Cerchio;

    colore = v.colore;
    coloreVari = v.coloreVari;
    Command3->setColore(colore);
    Label6->setVisible(coloreVari);
    coloreCampitura = v.coloreCampitura;
    coloreCampituraVari = v.coloreCampituraVari;
    Command4->setColore(coloreCampitura);
    stile = v.stile;
    stileVari = v.stileVari;
    mostraStile(FrameStile, picture1, stile, stileVari);
    Text1->setText(v.spessoreVari ? QString() : v.spessore);

    // The picture fill exists for surfaces only: rectangles and circles draw it transparent.
    const bool immagine = tipo == TipoOggettoSuperficie::Superficie;
    // Row 8 is hidden rather than removed, so the row indices keep matching the fill codes.
    List2->item(8)->setHidden(!immagine);
    percorso = v.percorsoImmagine;
    hBrush = v.hBrush;
    // A "various" fill, an out-of-range code, or a picture fill on a rectangle or circle all load
    // as no row. For example, campitura 8 on a rectangle gives -1.
    const int camp =
        v.campituraVari || v.campitura < 0 || v.campitura > 8 || (v.campitura == 8 && !immagine)
            ? -1
            : v.campitura;
    // Signals are blocked so setting the row does not run scegliCampitura, which for row 8 could
    // open the file chooser. clearSelection makes sure that valori and the preview, which both
    // test selectedItems, see no fill.
    List2->blockSignals(true);
    List2->setCurrentRow(camp);
    if (camp < 0) List2->clearSelection();
    List2->blockSignals(false);
    Label9->setVisible(v.campituraVari);

    // For a circle, the list holds the centre and the radius and takes the dialog caption as the
    // editor's title. Only rectangles get the rectangle flag.
    Vertici->setVisible(uno);
    if (cerchio) {
        Vertici->setTitle(QStringLiteral("Coordinate Centro e Raggio"));
        Vertici->imposta(v.caption, false, true);
    } else {
        Vertici->setTitle(QStringLiteral("Coordinate Vertici"));
        Vertici->imposta(tipo == TipoOggettoSuperficie::Rettangolo
                             ? QStringLiteral("Coordinate Vertici Rettangolo")
                             : QStringLiteral("Coordinate Vertici Superficie"),
                         tipo == TipoOggettoSuperficie::Rettangolo, false);
    }
    Vertici->setVertici(v.verticiX, v.verticiY);
    FrameDefault->setVisible(!uno);
    mostraPredefiniti(LabelDefault, scopo,
                      QStringLiteral("le nuove superfici, rettangoli e cerchi"));
    aggiornaAnteprima();
    adjustSize();
}

ValoriSuperficie TipoSuperficie::valori() const {
    ValoriSuperficie v = base;
    v.colore = colore;
    v.coloreVari = coloreVari;
    v.stile = stile;
    v.stileVari = stileVari;
    v.spessore = Text1->text();
    // Stays "various" only if it was loaded that way and the field is still blank.
    v.spessoreVari = base.spessoreVari && Text1->text().trimmed().isEmpty();
    // A current row with no selected item counts as no fill, which matches how carica clears the
    // selection.
    const int riga = List2->selectedItems().isEmpty() ? -1 : List2->currentRow();
    v.campitura = riga;
    // Stays "various" only while no fill row is selected.
    v.campituraVari = base.campituraVari && riga < 0;
    v.coloreCampitura = coloreCampitura;
    v.coloreCampituraVari = coloreCampituraVari;
    v.percorsoImmagine = percorso;
    v.hBrush = hBrush;
    v.verticiX = Vertici->xs();
    v.verticiY = Vertici->ys();
    return v;
}

void TipoSuperficie::scegliStile(int indice) {
    stile = indice;
    stileVari = false;
    mostraStile(FrameStile, picture1, indice, false);
    aggiornaAnteprima();
}

void TipoSuperficie::spessoreDigitato() {
    const QString t = Text1->text();
    // Style 1 is selected when the thickness is numeric and above 1 and the style is anything but
    // 1. For example, 2 with style 4 selects style 1.
    if (vb::IsNumeric(t) && vb::CDbl(t) > 1 && stile != 1) scegliStile(1);
    aggiornaAnteprima();
}

// Loops until a readable image is picked, then keeps its path and the brush from
// gdi::registerBitmap and returns true. Returns false when the chooser is cancelled or there is no
// prompter. An unreadable file beeps, shows a message naming it, clears the path and the brush,
// and reopens the chooser.
bool TipoSuperficie::caricaImmagine() {
    for (;;) {
        platform::FileDialogRequest req;
        req.filter = QStringLiteral("File Immagine (*.BMP)|*.BMP|Tutti i file (*.*)|*.*");
        req.filterIndex = 1;
        auto scelto = ctx.prompter ? ctx.prompter->openFile(req) : std::nullopt;
        if (!scelto) return false;
        QImage img(*scelto);
        if (!img.isNull()) {
            percorso = *scelto;
            hBrush = gdi::registerBitmap(img);
            return true;
        }
        ctx.prompter->beep();
        ctx.prompter->message(QStringLiteral("Impossibile leggere il File Immagine ") + *scelto,
                              platform::vbOKOnly | platform::vbExclamation);
        percorso.clear();
        hBrush = 0;
    }
}

void TipoSuperficie::scegliCampitura(int indice) {
    // When called with a row other than the current one, it moves the list and lets
    // currentRowChanged call back with that row, so the work below runs only once.
    if (List2->currentRow() != indice) {
        List2->setCurrentRow(indice);  // comes back here through the list's signal
        return;
    }
    // The item is selected explicitly because valori and the preview count a fill only when an
    // item is selected.
    List2->item(indice)->setSelected(true);
    Label9->setVisible(false);
    if (indice == 8) {
        // A stored picture is kept. Only without one is the chooser opened, and a cancel leaves
        // row 8 selected with the path still empty.
        if (percorso.isEmpty() && !caricaImmagine()) {
            aggiornaAnteprima();
            return;
        }
    } else {
        // Any other fill drops the picture path and brush.
        percorso.clear();
        hBrush = 0;
    }
    aggiornaAnteprima();
}

void TipoSuperficie::aggiornaAnteprima() {
    AnteprimaSuperficie::Dati d;
    d.colore = colore;
    d.stile = stile;
    d.decimi = decimiDiMm(Text1->text());
    // Uses the same no-selection rule as valori.
    d.campitura = List2->selectedItems().isEmpty() ? -1 : List2->currentRow();
    d.coloreCampitura = coloreCampitura;
    d.immagine = hBrush;
    // Whether the shape is a circle is read from the loaded caption on every redraw.
    d.cerchio = tipoSuperficieDaCaption(base.caption) == TipoOggettoSuperficie::Cerchio;
    Anteprima->imposta(d);
}

void TipoSuperficie::conferma() {
    ValoriSuperficie v = valori();
    ConfermaDialogo c = confermaSuperficie(ctx, v);
    if (v.spessore != Text1->text()) Text1->setText(v.spessore);
    // The brush handle that confermaSuperficie returns is kept even when the dialog stays open.
    hBrush = v.hBrush;
    chiudiSeConfermato(this, c, base, v, esito_);
}

}  // namespace velmora
