/*
 * Edits one kind of text-like design object, several selected ones, or the defaults, in one dialog
 * whose layout is settled at load time. The constructor builds every widget once. carica reads the
 * purpose and the object kind from the caption and decides what is shown, enabled, titled and
 * filtered. valori copies the loaded values and overwrites them with what the widgets hold, and
 * conferma passes the result to the shared check and close helpers, which leave the outcome in
 * esito_. carica must run before valori, conferma or the sample refresh, since all of them read
 * base.caption.
 */
#include "TipoTesto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DeviceContext.h"
#include "RegoleDialoghi.h"
#include "VbConv.h"
#include "WidgetDialoghi.h"

namespace velmora {

namespace {
using K = TipoOggettoTesto;

// Numeric fields default to 80 pixels wide; Text1 passes QWIDGETSIZE_MAX so it can take the whole
// row.
QLineEdit* campo(const char* nome, QWidget* parent, int larghezza = 80) {
    return campoDialogo(nome, parent, larghezza);
}

// Offered as print-date formats only when the caller's list is empty; carica keeps this list in
// its given order instead of sorting it.
const QStringList FORMATI_DATA = {
    QStringLiteral("gg/mm/aaaa"),   QStringLiteral("gg/mm/aa"),
    QStringLiteral("gg-mm-aaaa"),   QStringLiteral("gg.mm.aaaa"),
    QStringLiteral("gg mmmm aaaa"), QStringLiteral("gggg gg mmmm aaaa")};
}  // namespace

TipoTesto::TipoTesto(const ContestoDialogo& contesto, QWidget* parent)
    : QDialog(parent), ctx(contesto) {
    // Object names matter: evidenziaCampo finds fields by name to focus them, so every field that
    // may be pointed at gets one.
    setObjectName(QStringLiteral("TipoTesto"));

    LabelSuggerimento = new QLabel(this);
    LabelSuggerimento->setWordWrap(true);
    Text1 = campo("Text1", this, QWIDGETSIZE_MAX);
    Text9 = new QPlainTextEdit(this);
    Text9->setObjectName(QStringLiteral("Text9"));
    Text9->setMaximumHeight(90);
    Command5 = new QPushButton(QStringLiteral("..."), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setToolTip(QStringLiteral("Sfoglia"));
    auto* rigaTesto = new QHBoxLayout;
    rigaTesto->addWidget(Text1);
    rigaTesto->addWidget(Command5);

    FramePosizione = new QGroupBox(this);
    Label3 = new QLabel(FramePosizione);
    Label4 = new QLabel(FramePosizione);
    Text3 = campo("Text3", FramePosizione);
    Text4 = campo("Text4", FramePosizione);
    LabelText2 = new QLabel(FramePosizione);
    Text2 = campo("Text2", FramePosizione);
    LabelText8 = new QLabel(FramePosizione);
    Text8 = campo("Text8", FramePosizione);
    auto* gp = new QGridLayout(FramePosizione);
    gp->addWidget(Label3, 0, 0);
    gp->addWidget(Text3, 0, 1);
    gp->addWidget(Label4, 0, 2);
    gp->addWidget(Text4, 0, 3);
    gp->addWidget(LabelText2, 1, 0);
    gp->addWidget(Text2, 1, 1);
    gp->addWidget(LabelText8, 1, 2);
    gp->addWidget(Text8, 1, 3);

    FrameDimensioni = new QGroupBox(this);
    Label5 = new QLabel(FrameDimensioni);
    Label6 = new QLabel(FrameDimensioni);
    Label7 = new QLabel(FrameDimensioni);
    Text5 = campo("Text5", FrameDimensioni);
    Text6 = campo("Text6", FrameDimensioni);
    Text7 = campo("Text7", FrameDimensioni);
    auto* gd = new QGridLayout(FrameDimensioni);
    gd->addWidget(Label5, 0, 0);
    gd->addWidget(Text5, 0, 1);
    gd->addWidget(Label6, 0, 2);
    gd->addWidget(Text6, 0, 3);
    gd->addWidget(Label7, 0, 4);
    gd->addWidget(Text7, 0, 5);

    FrameCampi = new QGroupBox(this);
    Combo1 = new QComboBox(FrameCampi);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(220);
    Combo2 = new QComboBox(FrameCampi);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    auto* lcampi = new QHBoxLayout(FrameCampi);
    ComboRigo = new QComboBox(FrameCampi);
    ComboRigo->setObjectName(QStringLiteral("ComboRigo"));
    ComboRigo->addItems({"QBO", "MSU", "OAD", "CAD", "AGN", "CAP", "FRA",
                         "MST", "QEQ", "CBO", "PMO", "PME", "PCA", "PAG",
                         "PCP", "TCT", "PST", "RA1", "RA2", "RA3", "CSU"});
    // Stays hidden until carica shows it, only for captions naming the delivery-note row.
    ComboRigo->hide();
    lcampi->addWidget(Combo1);
    lcampi->addWidget(ComboRigo);
    lcampi->addWidget(Combo2);

    FrameConti = new QGroupBox(this);
    Combo4 = new QComboBox(FrameConti);
    Combo4->setObjectName(QStringLiteral("Combo4"));
    Combo4->setMinimumWidth(180);
    txtNconto = campo("txtNconto", FrameConti, 60);
    txtNconto->setToolTip(QStringLiteral("Numero del Conto"));
    txtNsottoConto = campo("txtNsottoConto", FrameConti, 60);
    txtNsottoConto->setToolTip(QStringLiteral("Numero del SottoConto"));
    LabelSottoConto = new QLabel(QStringLiteral("SottoC.N"), FrameConti);
    auto* lconti = new QHBoxLayout(FrameConti);
    lconti->addWidget(Combo4);
    lconti->addWidget(new QLabel(QStringLiteral("Conto N"), FrameConti));
    lconti->addWidget(txtNconto);
    lconti->addWidget(LabelSottoConto);
    lconti->addWidget(txtNsottoConto);

    FrameEsempio = new QGroupBox(QStringLiteral("Esempio"), this);
    Label2 = new QLabel(FrameEsempio);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setMinimumSize(360, 70);
    // Without an auto-filled background, the Window colour that aggiornaCampione sets would not
    // paint behind the sample.
    Label2->setAutoFillBackground(true);
    Check1 = new QCheckBox(QStringLiteral("Sfondo Opaco"), FrameEsempio);
    Check1->setObjectName(QStringLiteral("Check1"));
    Label8 = new QLabel(QStringLiteral("Vari Sfondi e/o Colori "), FrameEsempio);
    Label8->setObjectName(QStringLiteral("Label8"));
    Command4 = new PulsanteColore(QStringLiteral("----"), FrameEsempio);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setToolTip(QStringLiteral("Colore Sfondo Carattere"));
    txtCar = new QLabel(FrameEsempio);
    txtCar->setObjectName(QStringLiteral("txtCar"));
    Command3 = new QPushButton(QStringLiteral("Carattere"), FrameEsempio);
    Command3->setObjectName(QStringLiteral("Command3"));
    auto* le = new QGridLayout(FrameEsempio);
    le->addWidget(Label2, 0, 0, 1, 3);
    le->addWidget(Check1, 1, 0);
    le->addWidget(Command4, 1, 1);
    le->addWidget(Command3, 1, 2);
    le->addWidget(txtCar, 2, 0, 1, 3);
    le->addWidget(Label8, 3, 0, 1, 3);

    auto* pulsanti = rigaPulsanti(this, Command1, Command2);

    auto* l = new QVBoxLayout(this);
    l->addWidget(LabelSuggerimento);
    l->addLayout(rigaTesto);
    l->addWidget(Text9);
    l->addWidget(FrameCampi);
    l->addWidget(FrameConti);
    l->addWidget(FramePosizione);
    l->addWidget(FrameDimensioni);
    l->addWidget(FrameEsempio);
    l->addLayout(pulsanti);

    // Return in Text1 moves to Text3; the filter refuses '|' and turns a typed apostrophe into a
    // typographic one.
    new FiltroTasti(Text1, FiltroTasti::Testo, Text3);
    new FiltroTasti(Text9, FiltroTasti::Libero);
    // Chains Return from X to Y to angle to character count to OK; carica later switches the modes
    // of Text3 and Text2 according to the object kind.
    filtriPosizione(Text3, Text4, Text2, Text8, Command1);
    new FiltroTasti(Text5, FiltroTasti::Decimale);
    new FiltroTasti(Text6, FiltroTasti::Decimale);
    new FiltroTasti(Text7, FiltroTasti::Intero);
    new FiltroTasti(txtNconto, FiltroTasti::Intero);
    new FiltroTasti(txtNsottoConto, FiltroTasti::Intero);
    new FiltroTasti(Combo2, FiltroTasti::Libero);

    connect(Text1, &QLineEdit::textChanged, this, [this] { aggiornaCampione(); });
    connect(Text9, &QPlainTextEdit::textChanged, this, [this] { aggiornaCampione(); });
    // carica blocks Combo1's signals while refilling it, so loading never runs formatoScelto.
    connect(Combo1, &QComboBox::currentTextChanged, this, [this] { formatoScelto(); });
    // carica sets Check1 with its signals blocked, so only a user click reaches this handler.
    connect(Check1, &QCheckBox::toggled, this, [this] {
        // A background the user sets applies to every selected object.
        sfondoVari = false;
        Label8->setVisible(false);
        sfondoCambiato();
    });
    connect(Command4, &QPushButton::clicked, this, [this] { scegliSfondo(); });
    connect(Command3, &QPushButton::clicked, this, [this] { scegliCarattere(); });
    connect(Command5, &QPushButton::clicked, this, [this] { sfoglia(); });
    connect(Command1, &QPushButton::clicked, this, [this] { conferma(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// The caption decides both the purpose (defaults, several objects, or one) and the object kind;
// every visibility choice below derives from those two values and from flags in v.
void TipoTesto::carica(const ValoriTesto& v) {
    base = v;
    // Each load starts with an empty outcome.
    esito_ = {};
    setWindowTitle(v.caption);
    const ScopoDialogo scopo = scopoDaCaption(v.caption);
    const K tipo = tipoTestoDaCaption(v.caption);
    const bool pred = scopo == ScopoDialogo::Predefiniti;
    const bool molti = scopo == ScopoDialogo::ProprietaMolti;

    // Working copies that the font and colour pickers change; valori writes them back.
    carattere = v.carattere;
    carattereVari = v.carattereVari;
    coloreOpaco = v.coloreOpaco;
    sfondoVari = v.sfondoVari;

    // The one-line text: a text, an image path, a carcass range, or a locked hint.
    const bool testoLibero =
        tipo == K::Testo || tipo == K::Immagine || tipo == K::IdCarcassa || pred;
    // Kinds with fixed text show it read-only: the print date always reads "Data Stampa", the
    // others their Text1 or, when that is empty, the hint.
    QString bloccato = tipo == K::DataStampa ? QStringLiteral("Data Stampa") : v.Text1;
    if (!testoLibero && bloccato.isEmpty()) bloccato = v.suggerimento;
    // A hint already in the locked field is not repeated above it.
    const bool suggerimento =
        !v.suggerimento.isEmpty() && (testoLibero || bloccato != v.suggerimento);
    LabelSuggerimento->setText(v.suggerimento);
    LabelSuggerimento->setVisible(suggerimento);
    // The defaults have no text of their own: only the font and the background.
    Text1->setVisible(!pred && tipo != K::TestoEsteso && tipo != K::ArrayEtichette &&
                      (testoLibero || !bloccato.isEmpty()));
    // Several selected objects never share one text, so Text1 is read-only for them.
    Text1->setEnabled(testoLibero && !molti);
    Text1->setText(testoLibero ? v.Text1 : bloccato);
    Text1->setToolTip(v.tooltipText1);
    if (tipo == K::IdCarcassa && v.tooltipText1.isEmpty())
        Text1->setToolTip(
            QStringLiteral("Inserire N°Carattere: Iniziale,Finale da estrarre dall' "
                           "Identificativo Carcassa)"));
    Text9->setVisible(tipo == K::TestoEsteso);
    // Stored with CRLF line ends while the editor works with LF; valori converts back.
    Text9->setPlainText(QString(v.Text9).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Text9->setEnabled(!molti);
    Command5->setVisible(tipo == K::Immagine);

    // Position, angle and characters.
    FramePosizione->setVisible(!pred);
    FramePosizione->setTitle(
        tipo == K::Immagine         ? QStringLiteral("Posizione e Dimensioni (mm.)")
        : tipo == K::CampoColonna   ? QStringLiteral("Ascissa Iniziale e Finale (mm.)")
        : tipo == K::ArrayEtichette ? QStringLiteral("N° Etichette e Distanza DX (mm.)")
                                    : QStringLiteral("Posizione (mm.)"));
    // Column fields and label grids relabel the two position fields; every other kind uses the
    // caller's labels.
    QString e3 = v.etichettaText3, e4 = v.etichettaText4;
    if (tipo == K::CampoColonna) {
        e3 = QStringLiteral("     X1=");
        e4 = QStringLiteral("X2=");
    } else if (tipo == K::ArrayEtichette) {
        e3 = QStringLiteral("N° in X");
        e4 = QStringLiteral("DX");
    }
    Label3->setText(e3);
    Label4->setText(e4);
    Text3->setText(v.Text3);
    Text4->setText(v.Text4);
    // A copy, so the column tooltips can be completed without altering base.
    ValoriTesto conSuggerimenti = v;
    if (tipo == K::CampoColonna) completaTooltipColonna(conSuggerimenti);
    Text3->setToolTip(conSuggerimenti.tooltipText3);
    Text4->setToolTip(conSuggerimenti.tooltipText4);
    // With several objects selected, only images keep their position editable.
    const bool posizione = v.posizioneAbilitata && (!molti || tipo == K::Immagine);
    Text3->setEnabled(posizione);
    Text4->setEnabled(posizione);
    // The filter is a child of the field it watches, so it can be found here; a label grid counts
    // labels in Text3, so only whole numbers are accepted.
    if (auto* f = Text3->findChild<FiltroTasti*>())
        f->setModo(tipo == K::ArrayEtichette ? FiltroTasti::Intero : FiltroTasti::Decimale);

    // Images and label grids have no angle.
    const bool angolo = tipo != K::Immagine && tipo != K::ArrayEtichette;
    LabelText2->setVisible(angolo);
    Text2->setVisible(angolo);
    LabelText2->setText(tipo == K::TestoEsteso ? QStringLiteral(" Interlinea mm. ")
                                               : v.etichettaText2);
    Text2->setText(v.Text2);
    Text2->setEnabled(v.Text2Abilitato);
    // For extended text Text2 holds the line spacing in mm, which may be decimal; otherwise it is
    // an angle in whole numbers.
    if (auto* f = Text2->findChild<FiltroTasti*>())
        f->setModo(tipo == K::TestoEsteso ? FiltroTasti::Decimale : FiltroTasti::Intero);

    const bool nCar = tipo == K::TestoEsteso || tipo == K::DataStampa ||
                      tipo == K::CampoDocumento || tipo == K::CampoConti ||
                      tipo == K::CampoSottoConti || tipo == K::Riepilogo;
    // Column fields carry their character count in Text7 instead.
    LabelText8->setVisible(tipo != K::CampoColonna);
    Text8->setVisible(tipo != K::CampoColonna);
    LabelText8->setText(nCar ? QStringLiteral("NCar=") : QStringLiteral("Oggetto"));
    LabelText8->setEnabled(nCar);
    Text8->setEnabled(nCar);
    Text8->setToolTip(tipo == K::TestoEsteso
                          ? QStringLiteral("Numero di Caratteri x Ogni Riga")
                          : QStringLiteral("Numero di Caratteri del Campo da stampare"));
    // Kinds without a character count show their code in the disabled Text8; valori does not write
    // that code back.
    static const std::pair<K, const char*> sigle[] = {
        {K::Testo, "Et"}, {K::Immagine, "Im"}, {K::ArrayEtichette, "Ar"}, {K::IdCarcassa, "IdC"}};
    QString t8 = v.Text8;
    for (const auto& [k, s] : sigle)
        if (tipo == k) t8 = QLatin1String(s);
    Text8->setText(t8);

    // Sizes: image width and height, column parameters, label grid rows.
    const bool dimensioni =
        tipo == K::Immagine || tipo == K::CampoColonna || tipo == K::ArrayEtichette;
    FrameDimensioni->setVisible(dimensioni && !pred);
    FrameDimensioni->setTitle(tipo == K::ArrayEtichette
                                  ? QStringLiteral("N° Etichette e Distanza DY (mm.)")
                              : tipo == K::CampoColonna ? QStringLiteral("Parametri Colonna")
                                                        : QStringLiteral("Dimensioni (mm.)"));
    if (tipo == K::CampoColonna) {
        Label5->setText(QStringLiteral("Yin="));
        Label6->setText(QStringLiteral("DX="));
        Label7->setText(QStringLiteral("NCar="));
    } else if (tipo == K::ArrayEtichette) {
        Label5->setText(QStringLiteral("N° Y"));
        Label6->setText(QStringLiteral("DY"));
    } else {
        Label5->setText(QStringLiteral("L="));
        Label6->setText(QStringLiteral("H="));
    }
    // The third size field exists only for column fields, where it holds the character count.
    Label7->setVisible(tipo == K::CampoColonna);
    Text7->setVisible(tipo == K::CampoColonna);
    Text5->setText(v.Text5);
    Text6->setText(v.Text6);
    Text7->setText(v.Text7);
    Text5->setToolTip(conSuggerimenti.tooltipText5);
    Text6->setToolTip(conSuggerimenti.tooltipText6);
    Text7->setToolTip(conSuggerimenti.tooltipText7);
    // In a label grid Text5 is a row count; Text6 keeps its decimal filter for the spacing.
    if (auto* f = Text5->findChild<FiltroTasti*>())
        f->setModo(tipo == K::ArrayEtichette ? FiltroTasti::Intero : FiltroTasti::Decimale);

    // Field lists.
    const bool campi = tipo == K::DataStampa || tipo == K::CampoDocumento || tipo == K::Riepilogo ||
                       tipo == K::CampoColonna;
    // Several objects keep their own fields; the print dates share a format list.
    FrameCampi->setVisible(campi && !pred && (!molti || tipo == K::DataStampa));
    QString etichetta = v.etichettaCampi;
    if (tipo == K::DataStampa) etichetta = QStringLiteral("Formato Data");
    if (tipo == K::Riepilogo) etichetta = QStringLiteral("Aliquote IVA");
    FrameCampi->setTitle(etichetta);
    // Blocked so that clearing and refilling Combo1 does not fire formatoScelto, which would
    // overwrite Text8 with a format's length.
    Combo1->blockSignals(true);
    Combo1->clear();
    QStringList elenco = v.elencoCombo1;
    if (tipo == K::DataStampa && elenco.isEmpty()) elenco = FORMATI_DATA;
    // Date formats keep their given order; every other list is sorted ignoring case.
    if (tipo != K::DataStampa) elenco.sort(Qt::CaseInsensitive);
    Combo1->addItems(elenco);
    Combo1->setEditable(tipo == K::DataStampa);
    // findText gives -1 when the value is not listed, leaving no selection; the editable date
    // combo then receives the value as typed text.
    Combo1->setCurrentIndex(Combo1->findText(v.Combo1));
    if (Combo1->isEditable()) Combo1->setEditText(v.Combo1);
    Combo1->setVisible(tipo != K::Riepilogo);
    // A locked field list stays disabled; with several objects only print dates may change it.
    Combo1->setEnabled(!v.Combo1Bloccato && (!molti || tipo == K::DataStampa));
    Combo1->blockSignals(false);
    Combo2->clear();
    Combo2->addItems(v.elencoCombo2);
    // Combo2 is editable, so a value missing from the list still appears.
    Combo2->setEditText(v.Combo2);
    Combo2->setVisible(tipo == K::Riepilogo);
    ComboRigo->setVisible(tipo == K::CampoDocumento &&
                          v.caption.contains(QStringLiteral("Rigo DDTMac")));

    FrameConti->setVisible((tipo == K::CampoConti || tipo == K::CampoSottoConti) && !pred);
    FrameConti->setTitle(v.etichettaConti);
    Combo4->clear();
    Combo4->addItems(v.elencoCombo4);
    Combo4->setCurrentIndex(Combo4->findText(v.Combo4));
    txtNconto->setText(v.txtNconto);
    txtNsottoConto->setText(v.txtNsottoConto);
    LabelSottoConto->setVisible(tipo == K::CampoSottoConti);
    txtNsottoConto->setVisible(tipo == K::CampoSottoConti);

    // Font and background.
    const bool font = tipo != K::Immagine && tipo != K::ArrayEtichette;
    FrameEsempio->setVisible(font);
    // Blocked for the same reason as the toggled handler: loading must not clear sfondoVari or
    // hide Label8.
    Check1->blockSignals(true);
    Check1->setChecked(v.opaco);
    Check1->blockSignals(false);
    Label8->setVisible(sfondoVari);
    // Runs after every widget is set, since the sample reads Text1's visibility and Combo1's
    // state.
    sfondoCambiato();
    aggiornaCampione();
    // Resizes the dialog to the frames now visible.
    adjustSize();
}

ValoriTesto TipoTesto::valori() const {
    // Starts from the loaded values, so fields this dialog does not edit pass through unchanged.
    ValoriTesto v = base;
    const K tipo = tipoTestoDaCaption(base.caption);
    // For the print date Text1 only shows the fixed "Data Stampa", so the loaded Text1 is kept.
    if (tipo != K::DataStampa) v.Text1 = Text1->text();
    v.Text9 = Text9->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    v.Text3 = Text3->text();
    v.Text4 = Text4->text();
    v.Text2 = Text2->text();
    static const QStringList sigle = {QStringLiteral("Et"), QStringLiteral("Im"),
                                      QStringLiteral("Ar"), QStringLiteral("IdC")};
    // Text8 is saved when it is enabled or holds something other than a kind code, so "Et", "Im",
    // "Ar" or "IdC" shown in a disabled field never replaces the stored value.
    if (Text8->isEnabled() || !sigle.contains(Text8->text())) v.Text8 = Text8->text();
    v.Text5 = Text5->text();
    v.Text6 = Text6->text();
    v.Text7 = Text7->text();
    // currentText includes text typed into the editable combos.
    v.Combo1 = Combo1->currentText();
    v.Combo2 = Combo2->currentText();
    v.Combo4 = Combo4->currentText();
    v.txtNconto = txtNconto->text();
    v.txtNsottoConto = txtNsottoConto->text();
    v.carattere = carattere;
    v.carattereVari = carattereVari;
    v.opaco = Check1->isChecked();
    v.coloreOpaco = coloreOpaco;
    v.sfondoVari = sfondoVari;
    return v;
}

// The sample's font and colour follow the current choice; the background is the opaque colour when
// Check1 is ticked, otherwise the frame's own colour, so the sample looks transparent.
void TipoTesto::aggiornaCampione() {
    mostraCampione(Label2, txtCar, carattere, carattereVari);
    QPalette pal = Label2->palette();
    pal.setColor(QPalette::Window, Check1->isChecked()
                                       ? gdi::toQColor(coloreOpaco)
                                       : FrameEsempio->palette().color(QPalette::Window));
    Label2->setPalette(pal);

    // Sample text, with later rules winning: trimmed Text1, or the font name if Text1 is empty or
    // hidden; for extended text, Text9 or the font name; an enabled, visible, non-empty Combo1;
    // and for carcass identifiers the extract that campioneCarcassa derives from Text1 and its
    // tooltip.
    const QString caption = base.caption;
    QString testo = vb::Trim(Text1->text());
    // isVisibleTo checks visibility within the dialog, so it gives the right answer even before
    // the dialog itself is shown.
    if (testo.isEmpty() || !Text1->isVisibleTo(this)) testo = carattere.name;
    if (tipoTestoDaCaption(caption) == K::TestoEsteso) {
        const QString t = vb::Trim(Text9->toPlainText());
        testo = t.isEmpty() ? carattere.name : t;
    }
    if (Combo1->isEnabled() && Combo1->isVisibleTo(this) &&
        !vb::Trim(Combo1->currentText()).isEmpty()) {
        testo = Combo1->currentText();
        // For print dates the sample is today's date in the chosen format, converted to a Qt
        // format string.
        if (caption.contains(QStringLiteral("Data Stampa")))
            testo = QDate::currentDate().toString(formatoDataQt(Combo1->currentText()));
    }
    if (caption.contains(QStringLiteral("Identificativo Carcassa")))
        testo = campioneCarcassa(Text1->text(), Text1->toolTip());
    Label2->setText(testo);
}

void TipoTesto::scegliCarattere() {
    // With no prompter, or when the user cancels, the font stays as it was; a chosen font clears
    // carattereVari.
    if (!ctx.prompter) return;
    if (auto f = ctx.prompter->chooseFont(carattere)) {
        carattere = *f;
        carattereVari = false;
        aggiornaCampione();
    }
}

void TipoTesto::sfondoCambiato() {
    // When transparent, the button is disabled and shows yellow, but coloreOpaco is kept, so
    // ticking Check1 again brings the colour back.
    const bool opaco = Check1->isChecked();
    Command4->setEnabled(opaco);
    if (opaco) {
        Command4->setColore(coloreOpaco);
    } else {
        Command4->setColore(gdi::RGB(255, 255, 0));
    }
    aggiornaCampione();
}

void TipoTesto::scegliSfondo() {
    // chiediColore updates coloreOpaco and clears sfondoVari only when a colour is chosen; Label8
    // is hidden to match.
    if (chiediColore(ctx.prompter, Command4, coloreOpaco, sfondoVari)) {
        Label8->setVisible(false);
        aggiornaCampione();
    }
}

void TipoTesto::sfoglia() {
    if (!ctx.prompter) return;
    platform::FileDialogRequest req;
    // Pairs of description and pattern separated by '|'; filterIndex 1 selects the first pair.
    req.filter =
        QStringLiteral("File Grafico (*.BMP;*.JPG;*.WMF)|*.BMP;*.JPG;*.WMF|Tutti i file (*.*)|*.*");
    req.filterIndex = 1;
    // Setting Text1 fires textChanged, which refreshes the sample.
    if (auto p = ctx.prompter->openFile(req)) Text1->setText(*p);
}

void TipoTesto::formatoScelto() {
    // For print dates the character count follows the length of the format string, e.g.
    // "gg/mm/aaaa" sets 10; a "Vari" count from several objects is left alone.
    if (base.caption.contains(QStringLiteral("Data Stampa")) &&
        vb::Trim(Text8->text()) != QStringLiteral("Vari"))
        Text8->setText(QString::number(Combo1->currentText().size()));
    aggiornaCampione();
}

void TipoTesto::conferma() {
    // confermaTesto checks the collected values; chiudiSeConfermato then works from base and the
    // new values and fills esito_.
    ValoriTesto v = valori();
    ConfermaDialogo c = confermaTesto(ctx, v);
    chiudiSeConfermato(this, c, base, v, esito_);
}

}  // namespace velmora
