/*
 * Runs the print preview and model editor window around a clsModStampa engine. The constructor
 * loads the stored window settings and wires every action through collega. Init then attaches the
 * engine, creates the surface the engine replays pages onto, and fills the zoom and printer lists;
 * ShowFirstPage and showModal come after it. Page geometry flows from ImpostaPosBasePicPrinter
 * (size and base position in millimetres) to GestioneLimitiScroll and MuoviPicPrinter (scroll
 * values, rulers, shadow). VisualizzaPagina then redraws the current page, the grid and the object
 * list. The current page number lives in the engine's JobState, and closing passes through done,
 * which stores the settings.
 */
#include "frmStampa.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <cmath>

#include "AreaPagina.h"
#include "CreaDXF.h"
#include "Disegnatore.h"
#include "Errore.h"
#include "GeometriaAnteprima.h"
#include "GestoreStrumenti.h"
#include "ListaStampanti.h"
#include "OggettiModello.h"
#include "OperazioniMotore.h"
#include "PaginaWidget.h"
#include "Printer.h"
#include "Prompter.h"
#include "Registry.h"
#include "Righello.h"
#include "SettingsStore.h"
#include "ShellOpen.h"
#include "Strumento.h"
#include "Surface.h"
#include "VbConv.h"
#include "clsModStampa.h"

namespace velmora {

using namespace anteprima;

namespace {
// Colour of the printer-margin lines that ImpostaScalaPicture draws.
constexpr gdi::COLORREF grigio = 0x808080;
// Colour of the grid dots.
constexpr gdi::COLORREF verdeAcqua = 0x808000;  // RGB(0,128,128)
}  // namespace

// Throws ErrOggetto without a prompter or a settings store, since every message and every stored
// setting goes through them. A missing shell is replaced by one the window owns and keeps alive in
// shellPropria.
frmStampa::frmStampa(Servizi s, QWidget* parent) : QDialog(parent), servizi(s) {
    if (!servizi.prompter || !servizi.settings) throw Errore(ErrOggetto);
    if (!servizi.shell) {
        shellPropria = std::make_unique<platform::DesktopShell>();
        servizi.shell = shellPropria.get();
    }
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Millimetres become pixels through the logical DPI: 96 dpi gives about 3.78 pixels per mm.
    // The rest of the window works in mm and multiplies by pxMm.
    pxMm = logicalDpiX() / 25.4;
    ui.setupUi(this);
    ui.Label3->setText(indirizzoProduttore());
    ui.PicContainer->setPixelPerMm(pxMm);
    // Runs after setupUi because it connects the generated widgets, and it creates the designer
    // that the rest of the constructor uses.
    collega();

    // Load: defaults of new objects come with the job; the stored settings here.
    QRect area(0, 0, 1600, 1000);
    if (QScreen* sc = screen()) area = sc->availableGeometry();
    const QSize schermo = area.size();
    // Twips per pixel, at 1440 twips to the inch: 15 at 96 dpi. The screen goes to
    // leggiImpostazioni in twips so that its defaults share the stored unit.
    const double twPx = 1440.0 / logicalDpiX();
    imp = leggiImpostazioni(*servizi.settings,
                            QSize(int(schermo.width() * twPx), int(schermo.height() * twPx)));
    // Stored twips back to pixels, with a floor of 400 by 300 so that a damaged entry cannot
    // shrink the window to nothing.
    QRect posto(int(imp.Left / twPx), int(imp.Top / twPx), std::max(400, int(imp.Width / twPx)),
                std::max(300, int(imp.Height / twPx)));
    // A place left on a screen that is no longer there: back to the default place.
    if (!area.intersects(posto.adjusted(40, 40, -40, -40)))
        posto = QRect(area.x() + area.width() / 10, area.y() + area.height() / 10,
                      area.width() * 8 / 10, area.height() * 8 / 10);
    setGeometry(posto);
    // The five panel flags, in the order of ui.azioni.pannelli(); mostraPannello uses the same
    // order for its index.
    const int16_t* flag[5] = {&imp.vis_BarraStrumenti, &imp.vis_BarraCoordinate,
                              &imp.vis_BarraComandi, &imp.vis_Righelli, &imp.vis_DBoggetti};
    for (int i = 0; i < 5; ++i) ui.azioni.pannelli()[i]->setChecked(*flag[i] != 0);
    ui.picDB->setVisible(imp.vis_DBoggetti != 0);
    // From here on the drawing aids live in the designer; salvaImpostazioniForm reads them back
    // from it before saving.
    designer::AiutiDisegno a;
    a.PassoGridStep = imp.PassoGridStep;
    a.StepAttivo = imp.StepAttivo;
    a.GridAttivo = imp.GridAttivo;
    a.OrtoAttivo = imp.OrtoAttivo;
    a.FiltroSelezione = imp.FiltroSelezione;
    designer->impostaAiuti(a);
}

// The designer goes first: its event filters watch the window's widgets.
frmStampa::~frmStampa() {
    designer.reset();
}

// Must run before any other use of designer, because it creates the designer that the other
// methods use without a null check.
void frmStampa::collega() {
    const Ui::AzionifrmStampa& az = ui.azioni;
    // Label3's clicks, and TxtPag's focus and key handling, are handled in eventFilter.
    ui.Label3->installEventFilter(this);
    ui.TxtPag->installEventFilter(this);

    // The designer: the pointer on the page, Enter and Esc, the drawing and edit
    // commands, the aids with F6-F8 and their labels, the step box.
    designer = std::make_unique<designer::Disegnatore>(*this);
    ui.Toolbar1[1]->addActions(designer->azioniDisegno());
    ui.Toolbar1[2]->addActions(designer->azioniModifica());
    designer->riempiMenuEdita(ui.menuEdita);

    // The maker's link blinks between blue and black on each tick; done stops the timer.
    connect(ui.Timer1, &QTimer::timeout, this, [this] {
        linkBlu = !linkBlu;
        ui.Label3->setStyleSheet(linkBlu ? QStringLiteral("color: rgb(0,0,255);")
                                         : QStringLiteral("color: black;"));
    });
    ui.Timer1->start();

    // Container resizes recompute the layout only once the window is shown; showModal calls LayOut
    // itself before the window appears.
    connect(ui.PicContainer, &AreaPagina::ridimensionata, this, [this] {
        if (isVisible()) {
            ImpostaPosBasePicPrinter();
            GestioneLimitiScroll();
        }
    });
    // Scroll changes move the picture, except during a drag: trascina sets both values and then
    // moves the picture once itself.
    for (QScrollBar* sb : {ui.VScroll1, ui.HScroll1})
        connect(sb, &QScrollBar::valueChanged, this, [this] {
            if (!TrascinaPagina) MuoviPicPrinter();
        });

    // Commands.
    const std::pair<QAction*, Vai> pagine[] = {{az.Prima, Vai::Prima},
                                               {az.Precedente, Vai::Precedente},
                                               {az.Successiva, Vai::Successiva},
                                               {az.Ultima, Vai::Ultima}};
    for (const auto& [a, dove] : pagine)
        connect(a, &QAction::triggered, this, [this, d = dove] { vaiPagina(d); });
    // Prints from 1 to the current total; with no engine, the range 1..0 makes StampaTutto return
    // at once.
    const auto tutte = [this] { StampaTutto(1, motore ? motore->PagineTotAnteprima() : 0); };
    connect(az.Stampa, &QAction::triggered, this, tutte);
    connect(az.stampaT, &QAction::triggered, this, tutte);
    connect(az.stampaP, &QAction::triggered, this, [this] { StampaPagCorrente(); });
    connect(az.stampaI, &QAction::triggered, this, [this] { StampaIntervallo(); });
    connect(az.Pagine, &QAction::triggered, this, [this] { AggiungiPaginaVerificata(); });
    connect(az.newPage, &QAction::triggered, this, [this] { AggiungiPaginaVerificata(); });
    connect(az.AggiungiPagina, &QAction::triggered, this, [this] { AggiungiPagina(); });
    connect(az.delPage, &QAction::triggered, this, [this] { EliminaPagina(); });
    connect(az.ShowPrinter, &QAction::triggered, this, [this] { GestImpostaPrinter(); });
    connect(az.Adatta, &QAction::triggered, this, [this] { AdattaDimensPagina(); });
    connect(az.Zoom, &QAction::triggered, this, [this] { SelezionaZoom100(); });
    connect(az.Esci, &QAction::triggered, this, [this] { close(); });
    const auto pannelli = az.pannelli();
    for (int i = 0; i < int(pannelli.size()); ++i)
        connect(pannelli[i], &QAction::triggered, this,
                [this, i](bool on) { mostraPannello(i, on); });
    // CaricaZoom and CaricaStampanti silence these handlers while Init or LoadCmbZoom fill the
    // lists, so a filled index does not count as the user's choice.
    connect(ui.CmbZoom, &QComboBox::currentIndexChanged, this, [this] {
        if (!CaricaZoom) GestioneZoom();
    });
    connect(ui.CmbPrinter, &QComboBox::currentIndexChanged, this, [this] {
        if (!CaricaStampanti) SelezionaPrinter();
    });
    // textEdited fires only for the user's typing, not for setText, so ImpostaForm and
    // cambiaText8's own rewrite do not call cambiaText8 again.
    connect(ui.Text8, &QLineEdit::textEdited, this, [this] { cambiaText8(); });
    const std::pair<QAction*, AzioneFile> file[] = {{az.Nuovo, AzioneFile::Nuovo},
                                                    {az.Apri, AzioneFile::Apri},
                                                    {az.Salva, AzioneFile::Salva},
                                                    {az.SalvaConNome, AzioneFile::SalvaConNome},
                                                    {az.Chiudi, AzioneFile::Chiudi}};
    for (const auto& [a, azione] : file)
        connect(a, &QAction::triggered, this, [this, x = azione] { GestioneFile(x); });
    connect(az.CreaDXF, &QAction::triggered, this, [this] { CreaDXF(); });
    collegaListaDB();
    // Each insert action carries its index into the fixed list of drawable object names.
    for (size_t i = 0; i < az.InserisciDisegno.size(); ++i)
        connect(az.InserisciDisegno[i], &QAction::triggered, this, [this, i] {
            mnuInserisciOggetto(QString::fromUtf8(Ui::AzionifrmStampa::oggettiDisegno()[i]));
        });
    connect(az.CarattLinee, &QAction::triggered, this, [this] { caratteristicheGenerali(0); });
    connect(az.CarattSuperfici, &QAction::triggered, this, [this] { caratteristicheGenerali(1); });
    connect(az.CarattTesto, &QAction::triggered, this, [this] { caratteristicheGenerali(2); });
}

QString frmStampa::indirizzoProduttore() {
    return QStringLiteral(VELMORA_WEB_URL);
}

// --- Opening --------------------------------------------------------------------

void frmStampa::Init(clsModStampa* engine) {
    // Init must follow construction and precede ShowFirstPage and showModal. With a null engine,
    // most later methods return early on their motore check.
    motore = engine;
    if (!motore) return;
    // The job's default attributes are read from the store only if the engine still holds
    // untouched defaults.
    Leggi_ParametriRegistro();
    // A non-positive ratio is treated as 1.
    const double dpr = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    // Drawn at the screen's pixel ratio so that texts and lines stay sharp.
    pic = std::make_unique<platform::PictureSurface>(1, 1, logicalDpiX() * dpr);
    // The engine replays pages onto this surface; VisualizzaPagina draws the grid only while this
    // pointer is still the window's own surface.
    motore->stato().PicPrinter = pic.get();
    ui.PicPrinter->setImmagine(&pic->image());
    ui.PicContainer->setModello(modoModello(motore->TipoDocumento));
    ImpostaSfondo();
    // No page is current until ShowFirstPage.
    motore->stato().nPagCorr = 0;
    LoadCmbZoom();
    // Set around LoadComboPrinters so that filling the combo does not call SelezionaPrinter.
    CaricaStampanti = true;
    listaStampanti = std::make_unique<ListaStampanti>(ui.CmbPrinter);
    try {
        motore->LoadComboPrinters(listaStampanti.get());
    } catch (const Errore&) {
        // An empty list still lets the user preview.
    }
    CaricaStampanti = false;
    LayOut();
}

void frmStampa::ShowFirstPage() {
    if (!motore) return;
    // Makes page 1 current and draws it.
    motore->stato().nPagCorr = 1;
    VisualizzaPagina();
}

void frmStampa::ImpostaForm() {
    if (!motore) return;
    // Relabels the window for a model or a document; the new-model and model-object actions are
    // shown only in model mode.
    const bool modello = modoModello(motore->TipoDocumento);
    setWindowTitle(titolo());
    ui.menuPrimo->setTitle(modello ? QStringLiteral("&Modello") : QStringLiteral("&Documento"));
    ui.lblModelli->setText(modello ? QStringLiteral("Modello") : QStringLiteral("Documento"));
    ui.lblPag->setText(modello ? QStringLiteral("Pagine Modello")
                               : QStringLiteral("Pag. Documento"));
    for (QAction* a : {ui.azioni.Nuovo, ui.azioni.AggiungiOggettoModello, ui.azioni.OggettoModello})
        a->setVisible(modello);
    ui.PicContainer->setModello(modello);
    // The engine's fc factor as vb::CStr formats it; cambiaText8 parses edits back into fc.
    ui.Text8->setText(vb::CStr(motore->fc));
}

QString frmStampa::titolo() const {
    return titoloFinestra(motore->NomeSoftware, motore->TipoDocumento, motore->NomeDocumento);
}

void frmStampa::showModal() {
    // aperta marks the window as open for the length of exec; done also clears it.
    aperta = true;
    LayOut();
    // whileShown, if set, runs once after exec has started the event loop, and the window closes
    // as soon as it returns.
    if (whileShown)
        QTimer::singleShot(0, this, [this] {
            whileShown(*this);
            close();
        });
    exec();
    aperta = false;
}

// --- Frame ----------------------------------------------------------------------

void frmStampa::mostraPannello(int pannello, bool visibile) {
    // Indices 0 to 4 follow ui.azioni.pannelli(); other values are ignored.
    if (pannello < 0 || pannello > 4) return;
    int16_t* flag[5] = {&imp.vis_BarraStrumenti, &imp.vis_BarraCoordinate, &imp.vis_BarraComandi,
                        &imp.vis_Righelli, &imp.vis_DBoggetti};
    *flag[pannello] = visibile ? 1 : 0;
    // Keeps the menu's tick in step when the call comes from the panel's own hide button rather
    // than from the menu.
    ui.azioni.pannelli()[pannello]->setChecked(visibile);
    if (pannello == 4) {
        ui.picDB->setVisible(visibile);
        // The object list is refilled for the current page as the panel appears.
        if (visibile) riempiListaDB();
    }
    LayOut();
}

// Applies the panel flags to the widgets, then recomputes the page geometry and scroll limits.
// Every panel change therefore ends with the page re-placed and both scroll values at zero.
void frmStampa::LayOut() {
    ui.PicStrumenti->setVisible(imp.vis_BarraStrumenti != 0);
    ui.PicCoordinate->setVisible(imp.vis_BarraCoordinate != 0);
    ui.PicComandi->setVisible(imp.vis_BarraComandi != 0);
    const bool conRighelli = imp.vis_Righelli != 0;
    ui.PicRighello[0]->setVisible(conRighelli);
    ui.PicRighello[1]->setVisible(conRighelli);
    ui.angoloRighelli->setVisible(conRighelli);
    ui.picDB->setVisible(imp.vis_DBoggetti != 0);
    // The panels take their sizes now, so the page area is measured as shown.
    if (layout()) layout()->activate();
    ImpostaPosBasePicPrinter();
    GestioneLimitiScroll();
}

void frmStampa::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Before the window is shown, showModal's own LayOut does this work.
    if (isVisible()) LayOut();
}

void frmStampa::ImpostaSfondo() {
    ui.PicContainer->ImpostaSfondo();
    ui.PicContainer->update();
}

int frmStampa::zoomCorrente() const {
    // The zoom percentage is the selected item's data; an empty list, an invalid entry or a
    // non-positive value counts as 100.
    const QVariant v = ui.CmbZoom->currentData();
    return v.isValid() && v.toInt() > 0 ? v.toInt() : 100;
}

void frmStampa::LoadCmbZoom() {
    // CaricaZoom stops GestioneZoom from running for each index change while the list is rebuilt.
    CaricaZoom = true;
    ui.CmbZoom->clear();
    for (int z : percentualiZoom()) ui.CmbZoom->addItem(testoZoom(z), z);
    // Selects the entry indiceZoom gives for the stored zoom; a zero or negative stored value is
    // treated as 100.
    ui.CmbZoom->setCurrentIndex(indiceZoom(imp.ZoomIniziale > 0 ? imp.ZoomIniziale : 100));
    CaricaZoom = false;
}

// Places the page for the current zoom and container size. It resizes the backing image only when
// its pixel size changes, then moves the picture, the shadow and the rulers.
void frmStampa::ImpostaPosBasePicPrinter() {
    if (!motore || !pic) return;
    try {
        // Refreshes the printer offsets in the job state before the margins are drawn from them.
        motore->getPrinterOffsets();
    } catch (const Errore&) {
        // The previous offsets stay.
    }
    const QSizeF foglio = motore->printer().pageSizeMillimetres();
    const int z = zoomCorrente();
    // calcolaGeometria works in millimetres for both the container and the paper: a container 1000
    // pixels wide at 3.78 px/mm is about 264.6 mm.
    const GeometriaPagina g =
        calcolaGeometria(ui.PicContainer->width() / pxMm, ui.PicContainer->height() / pxMm,
                         foglio.width(), foglio.height(), z);
    PosBaseX = g.PosBaseX;
    PosBaseY = g.PosBaseY;
    pagLarghezzaMm = g.larghezza;
    pagAltezzaMm = g.altezza;
    // Surface pixels per screen pixel, i.e. the ratio chosen in Init. A 210 mm page at 3.78 px/mm
    // takes 794 widget pixels; at a ratio of 1.5 the image is 1191 pixels wide.
    const double dpr = pic->dpiX() / logicalDpiX();
    const QSize px(std::max(1, int(std::lround(g.larghezza * pxMm))),
                   std::max(1, int(std::lround(g.altezza * pxMm))));
    const QSize pixel(std::max(1, int(std::lround(px.width() * dpr))),
                      std::max(1, int(std::lround(px.height() * dpr))));
    // Only a size change replaces the image, and the widget is pointed at the image again after
    // the resize.
    if (pic->image().size() != pixel) {
        pic->resize(pixel.width(), pixel.height());
        ui.PicPrinter->setImmagine(&pic->image());
    }
    ui.PicPrinter->setGeometry(int(std::lround(g.left * pxMm)), int(std::lround(g.top * pxMm)),
                               px.width(), px.height());
    for (anteprima::Righello* r : ui.PicRighello) {
        r->zoom = z;
        r->pxMm = pxMm;
    }
    // Ruler 0 runs down the page's height, ruler 1 along its width.
    ui.PicRighello[0]->lunghezzaMm = g.altezza;
    ui.PicRighello[1]->lunghezzaMm = g.larghezza;
    MuoviOmbra();
    // The rulers start where the picture sits after setGeometry, so they are set after it.
    ui.PicRighello[0]->inizio = ui.PicPrinter->y();
    ui.PicRighello[1]->inizio = ui.PicPrinter->x();
    ui.PicRighello[0]->update();
    ui.PicRighello[1]->update();
    // The designer is told last, once the picture's geometry is final.
    designer->paginaRidisegnata();
}

void frmStampa::MuoviOmbra() {
    // Offsets the shadow by what rettangoloOmbra gives for the zoom and keeps it the picture's
    // size; lower puts it behind the picture among its siblings.
    const QRectF r =
        anteprima::rettangoloOmbra(ui.PicPrinter->x() / pxMm, ui.PicPrinter->y() / pxMm,
                                   pagLarghezzaMm, pagAltezzaMm, zoomCorrente());
    ui.Ombra->setGeometry(int(std::lround(r.x() * pxMm)), int(std::lround(r.y() * pxMm)),
                          ui.PicPrinter->width(), ui.PicPrinter->height());
    ui.Ombra->lower();
}

void frmStampa::GestioneLimitiScroll() {
    if (!motore) return;
    const QSizeF foglio = motore->printer().pageSizeMillimetres();
    const GeometriaPagina g =
        calcolaGeometria(ui.PicContainer->width() / pxMm, ui.PicContainer->height() / pxMm,
                         foglio.width(), foglio.height(), zoomCorrente());
    // Each bar goes to 0 with its signals blocked, so no move runs per bar; the maxima follow from
    // the geometry, and the picture moves once at the end.
    for (QScrollBar* sb : {ui.VScroll1, ui.HScroll1}) {
        const QSignalBlocker b(sb);
        sb->setMinimum(0);
        sb->setValue(0);
    }
    ui.VScroll1->setMaximum(g.maxScrollV);
    ui.HScroll1->setMaximum(g.maxScrollH);
    MuoviPicPrinter();
}

void frmStampa::ReimpostaValueScroll() {
    // Used before a page or zoom change so that the new page starts unscrolled.
    for (QScrollBar* sb : {ui.VScroll1, ui.HScroll1}) {
        const QSignalBlocker b(sb);
        sb->setValue(0);
    }
    MuoviPicPrinter();
}

void frmStampa::MuoviPicPrinter() {
    // Scroll values are millimetres taken off the base position: PosBaseY 10 and a vertical value
    // of 25 put the page's top at -15 mm, above the container's edge.
    const double top = double(PosBaseY) - ui.VScroll1->value();
    const double left = double(PosBaseX) - ui.HScroll1->value();
    ui.PicPrinter->move(int(std::lround(left * pxMm)), int(std::lround(top * pxMm)));
    ui.PicRighello[0]->inizio = ui.PicPrinter->y();
    ui.PicRighello[1]->inizio = ui.PicPrinter->x();
    ui.PicRighello[0]->update();
    ui.PicRighello[1]->update();
    MuoviOmbra();
}

void frmStampa::GestioneZoom() {
    // The order matters: scroll values are zeroed first, the geometry is recomputed for the new
    // zoom, the limits follow from it, and the page is replayed last at the new image size.
    ReimpostaValueScroll();
    ImpostaPosBasePicPrinter();
    GestioneLimitiScroll();
    VisualizzaPagina();
}

void frmStampa::SelezionaZoom100() {
    // Setting the index that is already current emits no change signal, so in that case
    // GestioneZoom is called directly.
    const int i = ui.CmbZoom->findText(QStringLiteral("100 %"), Qt::MatchStartsWith);
    if (i == ui.CmbZoom->currentIndex())
        GestioneZoom();
    else
        ui.CmbZoom->setCurrentIndex(i);
}

void frmStampa::AdattaDimensPagina() {
    if (!motore) return;
    ReimpostaValueScroll();
    // Chooses the zoom entry indiceAdatta gives for the container's height and the paper's height;
    // the same direct call covers an unchanged index.
    const int i = indiceAdatta(ui.PicContainer->height() / pxMm,
                               motore->printer().pageSizeMillimetres().height());
    if (i == ui.CmbZoom->currentIndex())
        GestioneZoom();
    else
        ui.CmbZoom->setCurrentIndex(i);
}

// --- Page picture -----------------------------------------------------------------

int32_t frmStampa::nPagCorr() const {
    // Pages are numbered from 1; 0 means no page is current, and it is also the answer without an
    // engine.
    return motore ? motore->stato().nPagCorr : 0;
}

void frmStampa::ImpostaScalaPicture() {
    if (!motore || !pic) return;
    JobState& s = motore->stato();
    // Clears the surface, scales it in millimetres, records the sheet size and the scale factor in
    // the job state, then draws the margin lines.
    pic->Cls();
    pic->setScaleMode(platform::vbMillimeters);
    const QSizeF foglio = motore->printer().pageSizeMillimetres();
    // Multiplying by 56.7 / 567.0 divides by ten: a 210 mm sheet is stored as 21 cm.
    s.LarghezzaFoglioCm = float(foglio.width() * 56.7 / 567.0);
    s.AltezzaFoglioCm = float(foglio.height() * 56.7 / 567.0);
    s.FattoreScala = calcolaFattoreScala(pic->scaleWidth(), pic->scaleHeight(), s.LarghezzaFoglioCm,
                                         s.AltezzaFoglioCm);
    // The printable area, as far as the printer's margins reach.
    pic->setDrawWidth(1);
    pic->setDrawStyle(2);
    const double w = pic->scaleWidth(), h = pic->scaleHeight();
    const double fs = s.FattoreScala;
    pic->Line(-s.OffsetStampanteX * fs, 0, -s.OffsetStampanteX * fs, h, grigio);
    pic->Line(w + s.OffsetStampanteX * fs, 0, w + s.OffsetStampanteX * fs, h, grigio);
    pic->Line(0, -s.OffsetStampanteY * fs, w, -s.OffsetStampanteY * fs, grigio);
    pic->Line(0, h + s.OffsetStampanteY * fs, w, h + s.OffsetStampanteY * fs, grigio);
}

void frmStampa::riproduciPagina(int32_t n) {
    motore->VisualizzaPaginaAnteprima(n);
}

void frmStampa::VisualizzaPagina() {
    if (!motore || !pic) return;
    // Every replay starts with the job's default font name, size, weight and text colour on the
    // surface.
    const AttributiPredefiniti& a = motore->stato().attributi;
    pic->Cls();
    pic->setFontName(a.CarattereTesto_gen);
    pic->setFontSize(a.DimensTesto_gen);
    pic->setFontBold(a.BoldTesto_gen);
    pic->setForeColor(static_cast<gdi::COLORREF>(a.ColoreTesto_gen));
    ImpostaScalaPicture();
    const int32_t n = nPagCorr();
    if (n > 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        riproduciPagina(n);
        QApplication::restoreOverrideCursor();
        // The field shows "n / N", e.g. "3 / 12"; the object list's caption repeats the same text.
        ui.TxtPag->setText(QString::number(n) + QStringLiteral(" / ") +
                           QString::number(motore->PagineTotAnteprima()));
    } else {
        // With no current page the field is emptied and nothing is replayed.
        ui.TxtPag->clear();
    }
    ui.Label11->setText(QStringLiteral("DB Oggetti - Pag. ") + ui.TxtPag->text());
    AbilitaPulsanti();
    pic->setDrawStyle(0);
    pic->setDrawWidth(1);
    // The grid goes on top of the page only over a real page, only while the engine still draws on
    // this window's surface, and only with the grid aid on.
    if (motore->stato().PicPrinter == pic.get() && n > 0 && aiuti().GridAttivo == 1)
        DisegnaGriglia();
    riempiListaDB();
    ui.PicPrinter->update();
    designer->paginaRidisegnata();
}

void frmStampa::DisegnaGriglia() {
    pic->setScaleMode(platform::vbMillimeters);
    pic->setDrawWidth(1);
    // A dot at every step both ways, in the surface's millimetre scale. The step is PassoGridStep
    // times FattoreScala, so a step of 5 with a factor of 0.5 gives a dot every 2.5 units.
    const double s = aiuti().PassoGridStep * motore->stato().FattoreScala;
    if (s <= 0.05) return;  // dots closer than this would only grey the page
    for (double y = 0; y <= pic->scaleHeight(); y += s)
        for (double x = 0; x <= pic->scaleWidth(); x += s) pic->PSet(x, y, verdeAcqua);
}

void frmStampa::AbilitaPulsanti() {
    if (!motore) return;
    // Enabling depends on the page count N and the current page n. With N = 3 and n = 3, previous
    // is on and next is off; first, last and the page field need at least two pages.
    const int32_t N = motore->PagineTotAnteprima();
    const int32_t n = nPagCorr();
    const bool pagine = N >= 1;
    const Ui::AzionifrmStampa& az = ui.azioni;
    for (QAction* a :
         {az.Salva, az.SalvaConNome, az.Chiudi, az.Stampa, az.AggiungiPagina, az.delPage, az.Pagine,
          az.Adatta, az.Zoom, az.stampaP, az.stampaT, az.newPage})
        a->setEnabled(pagine);
    ui.CmbZoom->setEnabled(pagine);
    ui.CmbPrinter->setEnabled(pagine);
    az.Precedente->setEnabled(pagine && n > 1);
    az.Successiva->setEnabled(pagine && n < N);
    az.Prima->setEnabled(pagine && N > 1);
    az.Ultima->setEnabled(pagine && N > 1);
    ui.TxtPag->setEnabled(pagine && N > 1);
    // The picture and its shadow are hidden while no page is current.
    ui.PicPrinter->setVisible(pagine && n > 0);
    ui.Ombra->setVisible(pagine && n > 0);
    ui.VScroll1->setEnabled(pagine);
    ui.HScroll1->setEnabled(pagine);
    designer->abilita(pagine);
    az.menuInserisci->setEnabled(pagine);
    // A deletion needs a row to delete.
    az.EliminaOggetto->setEnabled(pagine && n > 0);
    az.ModificaOggetto->setEnabled(pagine && n > 0);
    az.AggiungiOggettoModello->setEnabled(pagine && n > 0);
    az.OggettoModello->setEnabled(pagine && n > 0);
    // The model-object list closes while no page is current, since choosing from it needs one.
    if (!(pagine && n > 0)) ui.ListObjModel->hide();
}

designer::ControlliDesigner frmStampa::controlliDesigner() {
    return {ui.Label1, ui.Label2, ui.Text1, ui.Text2,  ui.Text3,  ui.Text4,
            ui.Text5,  ui.Text6,  ui.Text7, ui.Label8, ui.Label9, ui.Label10};
}

// The designer owns the drawing aids; the window only reads them.
const designer::AiutiDisegno& frmStampa::aiuti() const {
    return designer->aiuti();
}

// Ctrl+N, Ctrl+O and Ctrl+S of the designer: the file commands where they are offered.
void frmStampa::comandoFile(const QString& chiave) {
    // Nuovo runs only while its action is visible (model mode) and enabled. Apri always runs.
    // Salva needs the enabling that AbilitaPulsanti gives when there are pages. Any other key is
    // ignored.
    if (chiave == QLatin1String("Nuovo")) {
        if (ui.azioni.Nuovo->isVisible() && ui.azioni.Nuovo->isEnabled())
            GestioneFile(AzioneFile::Nuovo);
    } else if (chiave == QLatin1String("Apri")) {
        GestioneFile(AzioneFile::Apri);
    } else if (chiave == QLatin1String("Salva")) {
        if (ui.azioni.Salva->isEnabled()) GestioneFile(AzioneFile::Salva);
    }
}

// The picture's and the shadow's rectangles as ImpostaPosBasePicPrinter and MuoviOmbra last placed
// them.
QRect frmStampa::rettangoloPagina() const {
    return ui.PicPrinter->geometry();
}
QRect frmStampa::rettangoloOmbra() const {
    return ui.Ombra->geometry();
}
QWidget* frmStampa::areaPagina() const {
    return ui.PicContainer;
}
QWidget* frmStampa::paginaWidget() const {
    return ui.PicPrinter;
}

// --- Drag -------------------------------------------------------------------------

void frmStampa::iniziaTrascina(double x, double y) {
    // A drag starts only over a real page; its start point is the reference for every later move.
    if (nPagCorr() < 1) return;
    TrascinaPagina = true;
    xTrascina = float(x);
    yTrascina = float(y);
}

void frmStampa::trascina(double x, double y) {
    if (!TrascinaPagina) return;
    // Pulling the pointer left or up raises the scroll values, so the page follows the pointer. A
    // value outside its scroll bar's range is not applied on that axis.
    const double dx = xTrascina - x;
    const double dy = yTrascina - y;
    // floor also rounds negative offsets downward: a dx of -0.4 subtracts 1.
    const int h = ui.HScroll1->value() + int(std::floor(dx));
    if (h >= 0 && h <= ui.HScroll1->maximum()) ui.HScroll1->setValue(h);
    const int v = ui.VScroll1->value() + int(std::floor(dy));
    if (v >= 0 && v <= ui.VScroll1->maximum()) ui.VScroll1->setValue(v);
    // Needed because valueChanged does nothing while TrascinaPagina is set.
    MuoviPicPrinter();
}

void frmStampa::fineTrascina() {
    TrascinaPagina = false;
}

// --- Aids and the maker's link ----------------------------------------------------------

void frmStampa::apriCollegamento() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The current folder is passed as the working folder; a result of 32 or less counts as
    // failure, the ShellExecute convention.
    const int r = servizi.shell->open(indirizzoProduttore(), QDir::currentPath(), 0);
    QApplication::restoreOverrideCursor();
    if (r <= 32)
        servizi.prompter->message(QStringLiteral("Impossibile collegarsi con  ") +
                                  indirizzoProduttore());
}

bool frmStampa::eventFilter(QObject* o, QEvent* e) {
    if (o == ui.TxtPag) {
        if (e->type() == QEvent::FocusIn) {
            // The selection is deferred until after the line edit's own focus-in handling, so that
            // handling does not replace it.
            QTimer::singleShot(0, ui.TxtPag, [this] { ui.TxtPag->selectAll(); });
        } else if (e->type() == QEvent::FocusOut) {
            // Another window or a menu taking the focus is not leaving the field.
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) confermaTxtPag();
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                confermaTxtPag();
                // Enter is consumed so that it reaches neither the field nor the dialog's default
                // button.
                return true;
            }
            // Backspace and digits pass through, since the field takes page numbers only.
            if (k->key() == Qt::Key_Backspace) return false;
            const QString t = k->text();
            if (t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9')) return false;
            // Moving the cursor is harmless; every other key is dropped.
            return !(k->key() == Qt::Key_Left || k->key() == Qt::Key_Right ||
                     k->key() == Qt::Key_Home || k->key() == Qt::Key_End ||
                     k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab);
        }
    } else if (o == ui.ListVdb || o == ui.ListVdb->viewport()) {
        if (e->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent*>(e)->text();
            // In the object list, +, - and x act as the panel's widen, narrow and hide buttons,
            // but only while the panel is shown.
            QAction* pulsante = t == QLatin1String("+")   ? ui.azioni.SpostaDX
                                : t == QLatin1String("-") ? ui.azioni.SpostaSX
                                : t.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0
                                    ? ui.azioni.NascondiDB
                                    : nullptr;
            if (pulsante && ui.picDB->isVisible()) {
                pulsante->trigger();
                return true;
            }
        } else if (e->type() == QEvent::KeyRelease || e->type() == QEvent::MouseButtonRelease) {
            // Releasing a key or a button re-highlights the current row with TipoVis true, so
            // moving through the list with the arrow keys follows the selection on the page.
            const QModelIndex i = ui.ListVdb->currentIndex();
            if (ui.ListVdbModello->rowCount() > 0 && i.isValid()) evidenziaRigaDB(i.row(), true);
        }
    } else if (e->type() == QEvent::MouseButtonRelease) {
        if (o == ui.Label3) {
            // A click on the link label opens the maker's address and consumes the release.
            apriCollegamento();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// --- Navigation ----------------------------------------------------------------------

void frmStampa::vaiPagina(Vai dove) {
    if (!motore) return;
    int32_t& n = motore->stato().nPagCorr;
    const int32_t N = motore->PagineTotAnteprima();
    int32_t nuova = n;
    switch (dove) {
        case Vai::Prima:
            nuova = 1;
            break;
        case Vai::Precedente:
            nuova = n - 1;
            break;
        case Vai::Successiva:
            nuova = n + 1;
            break;
        case Vai::Ultima:
            nuova = N;
            break;
    }
    // Moves outside 1..N are ignored, e.g. Successiva on the last page. The designer's pending
    // command is cancelled only when the page really changes.
    if (nuova < 1 || nuova > N) return;
    designer->annullaComando();
    n = nuova;
    // The new page starts unscrolled.
    ReimpostaValueScroll();
    VisualizzaPagina();
}

void frmStampa::confermaTxtPag() {
    // A field disabled meanwhile (no page left) has nothing to go to.
    if (!motore || inConferma || !ui.TxtPag->isEnabled()) return;
    // inConferma stops a second run while this one is still working, e.g. from a focus change
    // during the message box.
    inConferma = true;
    const std::optional<int32_t> p =
        paginaDigitata(ui.TxtPag->text(), motore->PagineTotAnteprima());
    if (p) {
        // The pending command belongs to the old page, so it is cancelled only on a real change.
        // The same page is still redrawn, which restores the field's "n / N" text.
        if (*p != nPagCorr()) designer->annullaComando();
        motore->stato().nPagCorr = *p;
        VisualizzaPagina();
    } else {
        servizi.prompter->message(QStringLiteral("Numero di pagina non valido"),
                                  platform::vbExclamation, titolo());
    }
    inConferma = false;
}

// --- Printing -------------------------------------------------------------------------------

void frmStampa::erroreStampa(const QString& descrizione) {
    // Beeps and shows the printer's description under a fixed heading, titled with the window's
    // caption.
    servizi.prompter->beep();
    servizi.prompter->message(QStringLiteral("Errore di Stampa.") + QLatin1Char('\n') + descrizione,
                              platform::vbOKOnly, titolo());
}

// The PDF and PNG printers write to a file the user names; other printers start at once.
bool frmStampa::apriLavoro(platform::Printer& p) {
    const bool pdf = p.kind() == platform::Printer::Kind::Pdf;
    if (pdf || p.kind() == platform::Printer::Kind::Raster) {
        const QString estensione = pdf ? QStringLiteral("pdf") : QStringLiteral("png");
        platform::FileDialogRequest r;
        r.title = pdf ? QStringLiteral("Stampa su file PDF") : QStringLiteral("Stampa su file PNG");
        r.filter = pdf ? QStringLiteral("Documento PDF (*.pdf)|*.pdf")
                       : QStringLiteral("Immagine PNG (*.png)|*.png");
        const QString nome = motore->NomeDocumento.isEmpty()
                                 ? QStringLiteral("Documento")
                                 : QFileInfo(motore->NomeDocumento).completeBaseName();
        r.fileName = nome + QLatin1Char('.') + estensione;
        r.initDir = motore->nomedir();
        const std::optional<QString> f = servizi.prompter->saveFile(r);
        // Cancelling the file dialog abandons the job before beginDoc.
        if (!f || f->isEmpty()) return false;
        QString file = *f;
        // A name typed without an extension gets .pdf or .png.
        if (QFileInfo(file).suffix().isEmpty()) file += QLatin1Char('.') + estensione;
        // The PNG printer writes NAME-N.png for page N when there is more than one.
        p.setOutputFile(file);
    }
    // A printer with no message of its own reports the generic ErrStampante text.
    if (!p.beginDoc()) {
        erroreStampa(p.lastError().isEmpty() ? descrizioneErrore(ErrStampante) : p.lastError());
        return false;
    }
    return true;
}

void frmStampa::StampaPagCorrente() {
    // Prints only the current page as a job of its own; an error at endDoc is reported afterwards.
    if (!motore || nPagCorr() < 1) return;
    platform::Printer& p = motore->printer();
    if (!apriLavoro(p)) return;
    motore->StampaPagina(nPagCorr());
    if (!p.endDoc())
        erroreStampa(p.lastError().isEmpty() ? descrizioneErrore(ErrStampante) : p.lastError());
}

void frmStampa::StampaTutto(int32_t prima, int32_t ultima) {
    if (!motore || prima < 1 || ultima < prima) return;
    platform::Printer& p = motore->printer();
    if (!apriLavoro(p)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString errore;
    // An error from newPage or endDoc is kept rather than shown at once, so the loop finishes and
    // the cursor is restored before a single message. With several errors, the last one wins.
    for (int32_t n = prima; n <= ultima; ++n) {
        motore->StampaPagina(n);
        // A new sheet only between pages: no blank sheet at the end.
        if (n < ultima && !p.newPage()) errore = p.lastError();
    }
    if (!p.endDoc()) errore = p.lastError();
    QApplication::restoreOverrideCursor();
    // isNull separates "no error" from an error without text: an empty but non-null lastError
    // still shows the generic printer message.
    if (!errore.isNull()) erroreStampa(errore.isEmpty() ? descrizioneErrore(ErrStampante) : errore);
}

void frmStampa::StampaIntervallo() {
    if (!motore) return;
    const int32_t N = motore->PagineTotAnteprima();
    const QString nStr = QString::number(N);
    const QString domanda =
        QStringLiteral("N* Pagine = ") + nStr +
        QStringLiteral(
            "\n\nSpecificare l'intervallo di pagine da stampare, Separato dal "
            "simbolo - .\nES. specificare 1-10 per stampare le pagine da 1 a 10");
    // Asks until leggiIntervallo returns Fine or Stampa; any other outcome beeps and asks again,
    // offering "1-N" each time.
    for (;;) {
        const Intervallo r =
            leggiIntervallo(servizi.prompter->input(domanda, QStringLiteral("Stampa Intervallo"),
                                                    QStringLiteral("1-") + nStr),
                            N);
        if (r.esito == Intervallo::Fine) return;
        if (r.esito == Intervallo::Stampa) {
            StampaTutto(r.prima, r.ultima);
            return;
        }
        servizi.prompter->beep();
    }
}

void frmStampa::AggiungiPaginaVerificata() {
    if (!motore) return;
    if (modoModello(motore->TipoDocumento)) {
        // In a model, "Impostazioni Righe" and "Campo Colonna" belong to single-page documents, so
        // no page is added while either is present. Documents skip this check.
        for (const auto& [nome, testo] :
             {std::pair{QStringLiteral("Impostazioni Righe"),
                        QStringLiteral("Impossibile aggiungere Nuova Pagina, nel Modello è "
                                       "presente l'oggetto 'Impostazioni Righe' che può essere "
                                       "usato solo nei documenti a pagina singola.")},
              std::pair{QStringLiteral("Campo Colonna"),
                        QStringLiteral("Impossibile aggiungere Nuova Pagina, nel Modello è "
                                       "presente l'oggetto 'Campo Colonna' che può essere usato "
                                       "solo nei documenti a pagina singola.")}}) {
            if (motore->esisteObj(nome)) {
                servizi.prompter->beep();
                servizi.prompter->message(testo, platform::vbOKOnly, titolo());
                return;
            }
        }
    }
    AggiungiPagina();
}

void frmStampa::AggiungiPagina() {
    if (!motore) return;
    designer->annullaComando();
    try {
        // A failed add is reported and leaves the page count and current page as they were.
        motore->aggiungiPagina();
    } catch (const Errore& e) {
        servizi.prompter->message(QStringLiteral("Errore N. ") + QString::number(e.numero()) +
                                      QLatin1Char('\n') + e.descrizione(),
                                  platform::vbCritical, titolo());
        return;
    }
    // On success the job is marked modified and the new last page becomes current.
    motore->ModifDoc = 1;
    motore->stato().nPagCorr = motore->PagineTotAnteprima();
    VisualizzaPagina();
}

void frmStampa::EliminaPagina() {
    if (!motore || nPagCorr() < 1) return;
    int32_t& n = motore->stato().nPagCorr;
    const int r = servizi.prompter->message(QStringLiteral("Eliminare la pagina corrente n° ") +
                                                QString::number(n) + QStringLiteral(" ?"),
                                            platform::vbYesNo | platform::vbQuestion,
                                            QStringLiteral("Conferma eliminazione pagina"));
    if (r != platform::vbYes) return;
    designer->annullaComando();
    // After a deletion the current number is pulled back within range: deleting page 5 of 5 makes
    // page 4 current, and deleting the only page leaves 0.
    if (motore->EliminaPaginaModello(n)) {
        motore->ModifDoc = 1;
        const int32_t N = motore->PagineTotAnteprima();
        if (n > N) n = N;
    }
    VisualizzaPagina();
}

void frmStampa::SelezionaPrinter() {
    if (!motore) return;
    platform::Printer& p = motore->printer();
    const QString nome = ui.CmbPrinter->currentText();
    // The current printer's orientation, paper, copies and quality are recorded first and
    // reapplied to the chosen printer, so a change of printer keeps the page setup.
    MemImpParamPrinter.orientamento = int16_t(p.orientation());
    MemImpParamPrinter.formato = int16_t(p.paperSize());
    MemImpParamPrinter.copie = int16_t(p.copies());
    MemImpParamPrinter.qualita = int16_t(p.printQuality());
    // The printer layer has no fifth setting: it stays 0 and is never applied.
    MemImpParamPrinter.quinto = 0;
    // select runs only for a different name. If it fails, the previous printer stays and none of
    // the recorded settings are reapplied.
    if (nome != p.deviceName() && !p.select(nome)) {
        servizi.prompter->message(
            QStringLiteral("%1- %2").arg(int(ErrStampante)).arg(descrizioneErrore(ErrStampante)),
            platform::vbCritical, QStringLiteral("frmStampa.MemImpParamPrinter"));
    } else {
        const ParametriPrinter& m = MemImpParamPrinter;
        p.setOrientation(m.orientamento);
        if (m.copie > 0) p.setCopies(m.copie);
        // Only quality values from -4 to -1 are passed on; any other value leaves the new
        // printer's own quality.
        if (m.qualita >= -4 && m.qualita <= -1) p.setPrintQuality(m.qualita);
        if (!p.setPaperSize(m.formato))
            servizi.prompter->message(QStringLiteral("Impossibile impostare il formato di carta "
                                                     "codice ") +
                                          QString::number(m.formato) + QStringLiteral(" su ") +
                                          p.deviceName(),
                                      platform::vbExclamation, windowTitle());
    }
    // In either case the zoom list, the geometry and the page are rebuilt, since the paper size
    // may differ.
    ReimpostaPrinter();
}

void frmStampa::ReimpostaPrinter() {
    LoadCmbZoom();
    ImpostaPosBasePicPrinter();
    GestioneLimitiScroll();
    VisualizzaPagina();
}

void frmStampa::GestImpostaPrinter() {
    if (!motore) return;
    QString nome = motore->printer().deviceName();
    // The window handle is masked to 31 bits to fit the engine's int32_t; the printer is
    // reselected only when the setup dialog reports a change.
    if (motore->ShowPrinterSetup(int32_t(winId() & 0x7fffffff), nome)) {
        SelezionaPrinter();
    }
}

void frmStampa::cambiaText8() {
    if (!motore) return;
    QString t = ui.Text8->text();
    // A typed period becomes a comma at once, and the cursor stays where it was.
    if (t.contains(QLatin1Char('.'))) {
        const int pos = ui.Text8->cursorPosition();
        t.replace(QLatin1Char('.'), QLatin1Char(','));
        ui.Text8->setText(t);
        ui.Text8->setCursorPosition(pos);
    }
    if (!vb::IsNumeric(t)) return;
    const double v = vb::CDbl(t);
    // Only text that passes IsNumeric is used; a value outside (0, 1] stores 1, and each accepted
    // edit is also written to the store under FattoreStampa.
    motore->fc = (v > 0 && v <= 1) ? float(v) : 1.0f;
    servizi.settings->save(titoloLibreria(), QStringLiteral("FattoreStampa"),
                           QStringLiteral("Testo"), vb::CStr(motore->fc));
}

// --- Model files -------------------------------------------------------------------

namespace {

QString testoAzione(frmStampa::AzioneFile a) {
    // The caption word for each file action, used in the titles of both the save question and the
    // file dialog.
    switch (a) {
        case frmStampa::AzioneFile::Nuovo:
            return QStringLiteral("Nuovo");
        case frmStampa::AzioneFile::Apri:
            return QStringLiteral("Apri");
        case frmStampa::AzioneFile::Salva:
            return QStringLiteral("Salva");
        case frmStampa::AzioneFile::SalvaConNome:
            return QStringLiteral("Salva con Nome");
        case frmStampa::AzioneFile::Chiudi:
            break;
    }
    return QStringLiteral("Chiudi");
}

// The name of a model that has never been saved; Apri_Salva turns Salva of such a model into Salva
// con Nome.
const QString senzaNome = QStringLiteral("Senza Nome");

// Whether a path can take a save, without emptying a file that is there: an
// existing file is opened for appending, a new one is created and removed.
std::optional<QString> nonScrivibile(const QString& path) {
    const QFileInfo fi(path);
    // A missing folder reports ErrPercorso, a folder in the file's place ErrAccesso, and any
    // failed open ErrPermesso.
    if (!fi.absoluteDir().exists()) return descrizioneErrore(ErrPercorso);
    if (fi.isDir()) return descrizioneErrore(ErrAccesso);
    QFile f(path);
    if (fi.exists()) {
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return descrizioneErrore(ErrPermesso);
        f.close();
        return std::nullopt;
    }
    // NewOnly fails if a file has appeared since the check, so no other file is touched; the test
    // file is removed again.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return descrizioneErrore(ErrPermesso);
    f.close();
    f.remove();
    return std::nullopt;
}

}  // namespace

bool frmStampa::salvaModificheSeServe(const QString& titoloDomanda) {
    // Answers whether the caller may go on. It is true with no unsaved changes, after a successful
    // save on Yes, or on No; it is false on Cancel or when the save fails.
    if (!motore || motore->ModifDoc != 1) return true;
    const bool modello = modoModello(motore->TipoDocumento);
    const QChar Q = QLatin1Char('"');
    const QString testo = QStringLiteral("Attenzione!\n") +
                          (modello ? QStringLiteral("Le modifiche apportate al Modello: ")
                                   : QStringLiteral("Le modifiche apportate al Documento: ")) +
                          Q + motore->NomeDocumento + Q +
                          QStringLiteral("\nnon sono state salvate.\n\n") +
                          (modello ? QStringLiteral("Salvare le Modifiche al Modello Corrente?")
                                   : QStringLiteral("Salvare le Modifiche?"));
    const int r = servizi.prompter->message(testo, platform::vbYesNoCancel | platform::vbQuestion,
                                            titoloDomanda);
    if (r == platform::vbYes) {
        bool procedi = true;
        Apri_Salva(AzioneFile::Salva, procedi);
        return procedi;
    }
    return r == platform::vbNo;
}

void frmStampa::GestioneFile(AzioneFile Azione) {
    if (!motore) return;
    designer->annullaComando();
    if (Azione == AzioneFile::Nuovo || Azione == AzioneFile::Apri || Azione == AzioneFile::Chiudi) {
        // Nuovo, Apri and Chiudi first offer to save the changes, and stop on Cancel.
        if (!salvaModificheSeServe(testoAzione(Azione) + QStringLiteral(" Modello"))) return;
    }
    bool procedi = true;
    switch (Azione) {
        case AzioneFile::Nuovo: {
            // Pages are removed one at a time from the front; a refused removal ends the loop.
            while (motore->PagineTotAnteprima() > 0)
                if (!motore->EliminaPaginaModello(1)) break;
            motore->setAnteprima(true);
            try {
                // A failure to create the first page is reported; nPagCorr below then follows
                // whether any page exists.
                motore->newPage();
            } catch (const Errore& e) {
                servizi.prompter->message(QStringLiteral("Errore N. ") +
                                              QString::number(e.numero()) + QLatin1Char('\n') +
                                              e.descrizione(),
                                          platform::vbCritical, titolo());
            }
            // A new model counts as unmodified until its first edit.
            motore->ModifDoc = 0;
            motore->stato().nPagCorr = motore->PagineTotAnteprima() > 0 ? 1 : 0;
            motore->NomeDocumento = senzaNome;
            // A new model starts from the stored defaults, not from the last model's.
            AttributiPredefiniti a;
            leggiAttributi(*servizi.settings, a);
            motore->stato().attributi = a;
            dopoCambioModello();
            break;
        }
        case AzioneFile::Chiudi:
            while (motore->PagineTotAnteprima() > 0)
                if (!motore->EliminaPaginaModello(1)) break;
            motore->stato().nPagCorr = 0;
            motore->ModifDoc = 0;
            // Chiudi leaves the job without a name, unlike the "Senza Nome" of Nuovo.
            motore->NomeDocumento.clear();
            dopoCambioModello();
            break;
        case AzioneFile::Apri:
        case AzioneFile::Salva:
        case AzioneFile::SalvaConNome:
            Apri_Salva(Azione, procedi);
            break;
    }
}

// The caption, the page picture for the printer page the model may have set,
// and the page.
void frmStampa::dopoCambioModello() {
    ImpostaForm();
    ReimpostaValueScroll();
    ImpostaPosBasePicPrinter();
    GestioneLimitiScroll();
    VisualizzaPagina();
}

// Writes the job to NomeDocumento; a failure keeps the changes marked as unsaved.
void frmStampa::salvaSuFile(const QString& titoloErrore, bool& procedi) {
    try {
        motore->salvaModello();
        // ModifDoc is cleared only after salvaModello returns; a throw leaves it as it was.
        motore->ModifDoc = 0;
    } catch (const Errore& e) {
        servizi.prompter->beep();
        servizi.prompter->message(QStringLiteral("Errore nel salvataggio del file:\n") +
                                      motore->NomeDocumento + QStringLiteral("\n\n") +
                                      e.descrizione(),
                                  platform::vbCritical, titoloErrore);
        procedi = false;
    }
}

void frmStampa::Apri_Salva(AzioneFile Azione, bool& procedi) {
    if (!motore) {
        procedi = false;
        return;
    }
    const bool modello = modoModello(motore->TipoDocumento);
    // VLM for models and DSS for documents, used in the filter and added to a name given without
    // an extension.
    const QString estensione = modello ? QStringLiteral("VLM") : QStringLiteral("DSS");
    const QChar Q = QLatin1Char('"');
    // "Salva" of a job that has no file yet asks for one.
    if (Azione == AzioneFile::Salva &&
        (motore->NomeDocumento == senzaNome || motore->NomeDocumento.trimmed().isEmpty()))
        Azione = AzioneFile::SalvaConNome;
    if (Azione == AzioneFile::Salva) {
        salvaSuFile(QStringLiteral("Salva Modello di Stampa"), procedi);
        return;
    }

    platform::FileDialogRequest r;
    r.title = testoAzione(Azione) + (modello ? QStringLiteral(" Modelli di Stampa.")
                                             : QStringLiteral(" Documento di Stampa."));
    // The prompter's dialogs match the lower-case extension too.
    r.filter = (modello ? QStringLiteral("Modello di Stampa Documento (*.VLM)")
                        : QStringLiteral("Documento di Stampa (*.DSS)")) +
               QStringLiteral("|*.") + estensione + QStringLiteral("|Tutti i file (*.*)|*.*");
    // The first filter, the job's own extension, is selected when the dialog opens.
    r.filterIndex = 1;
    r.initDir = motore->nomedir();

    if (Azione == AzioneFile::SalvaConNome) {
        const QString titoloErrore = QStringLiteral("Salva con Nome Modello di Stampa");
        // An unsaved model offers an empty name rather than "Senza Nome".
        r.fileName = motore->NomeDocumento == senzaNome ? QString() : motore->NomeDocumento;
        QString path;
        // Loops until the path is new or the overwrite is confirmed. No asks again from the chosen
        // path; cancelling the dialog gives up with procedi false.
        for (;;) {
            const std::optional<QString> scelto = servizi.prompter->saveFile(r);
            if (!scelto || scelto->isEmpty()) {
                procedi = false;
                return;
            }
            path = *scelto;
            if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + estensione;
            if (!QFileInfo::exists(path)) break;
            const int risposta = servizi.prompter->message(
                QStringLiteral("File ") + Q + path + Q +
                    QStringLiteral(" già esistente.\nSostituire il file esistente?"),
                platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2, r.title);
            if (risposta == platform::vbYes) break;
            r.fileName = path;
        }
        // The path is probed for writing before the job's name changes, so an unwritable place
        // leaves the model as it was.
        if (const std::optional<QString> errore = nonScrivibile(path)) {
            servizi.prompter->beep();
            servizi.prompter->message(
                QStringLiteral("File: ") + Q + path + Q + QStringLiteral("\n\n") + *errore,
                platform::vbCritical, titoloErrore);
            procedi = false;
            return;
        }
        const QString prima = motore->NomeDocumento;
        motore->NomeDocumento = path;
        salvaSuFile(titoloErrore, procedi);
        // A model not written there keeps the name it had.
        if (!procedi) motore->NomeDocumento = prima;
        // The caption shows the new name, or the restored old one.
        ImpostaForm();
        return;
    }

    // "Apri".
    const std::optional<QString> scelto = servizi.prompter->openFile(r);
    if (!scelto || scelto->isEmpty()) {
        procedi = false;
        return;
    }
    QString path = *scelto;
    // A name typed without its extension.
    if (QFileInfo(path).suffix().isEmpty() && !QFileInfo::exists(path)) {
        // Tries the upper-case extension, then the lower-case one: "report" becomes "report.VLM"
        // if that exists, otherwise "report.vlm".
        for (const QString& e : {estensione, estensione.toLower()})
            if (QFileInfo::exists(path + QLatin1Char('.') + e)) {
                path += QLatin1Char('.') + e;
                break;
            }
    }
    // A test open catches a missing or unreadable file before the job's current model is touched.
    QFile prova(path);
    if (QFileInfo(path).isDir() || !prova.open(QIODevice::ReadOnly)) {
        servizi.prompter->beep();
        servizi.prompter->message(QStringLiteral("File: ") + Q + path + Q +
                                      QStringLiteral(" inesistente o non leggibile dal programma"),
                                  platform::vbOKOnly, titolo());
        procedi = false;
        return;
    }
    prova.close();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The name is set first because leggiModello takes no path.
    motore->NomeDocumento = path;
    motore->leggiModello();
    motore->ModifDoc = 0;
    // A model without commands still has a page to draw on.
    if (motore->PagineTotAnteprima() == 0) {
        try {
            motore->aggiungiPagina();
        } catch (const Errore&) {
            // The page commands stay disabled.
        }
    }
    // The first page becomes current, or none if the page could not be added.
    motore->stato().nPagCorr = motore->PagineTotAnteprima() > 0 ? 1 : 0;
    dopoCambioModello();
    QApplication::restoreOverrideCursor();
}

void frmStampa::CreaDXF() {
    if (!motore) return;
    const QChar Q = QLatin1Char('"');
    platform::FileDialogRequest r;
    r.title = QStringLiteral("Crea DXF");
    r.filter = QStringLiteral("File Acad DXF (*.DXF)|*.DXF|");
    r.filterIndex = 1;
    r.initDir = motore->nomedir();
    QString path;
    // Yes overwrites, No asks for another name, and Cancel ends without exporting.
    for (;;) {
        const std::optional<QString> scelto = servizi.prompter->saveFile(r);
        if (!scelto || scelto->isEmpty()) return;
        path = *scelto;
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".DXF");
        if (!QFileInfo::exists(path)) break;
        const int risposta = servizi.prompter->message(
            QStringLiteral("File ") + Q + path + Q + QStringLiteral("  Esiste - Sovrapporre?"),
            platform::vbYesNoCancel | platform::vbQuestion, QStringLiteral("Crea DXF"));
        if (risposta == platform::vbYes) break;
        if (risposta != platform::vbNo) return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString errore;
    // The namespace-level CreaDXF, not this method, writes the job's pages to the file; errore
    // receives its message on failure.
    const bool fatto = velmora::CreaDXF(*motore, path, &errore);
    QApplication::restoreOverrideCursor();
    if (!fatto) {
        servizi.prompter->message(QStringLiteral("Errore nella creazione del file:") + path +
                                      QStringLiteral("\n\n") + errore,
                                  platform::vbOKOnly, QStringLiteral("Crea DXF"));
        return;
    }
    servizi.prompter->message(QStringLiteral("OK\n\nIl contenuto delle N= ") +
                                  QString::number(motore->PagineTotAnteprima()) +
                                  QStringLiteral(" pagine, è stato esportato nel file DXF:\n\n") +
                                  path,
                              platform::vbInformation, QStringLiteral("Crea DXF"));
}

// --- Closing ------------------------------------------------------------------------------

void frmStampa::salvaImpostazioniForm() {
    // Pixels back to twips, the inverse of the constructor: at 96 dpi a width of 1200 pixels is
    // stored as 18000.
    const double twPx = 1440.0 / logicalDpiX();
    const QRect g = geometry();
    imp.Top = vb::CLng(g.top() * twPx);
    imp.Left = vb::CLng(g.left() * twPx);
    imp.Width = vb::CLng(g.width() * twPx);
    imp.Height = vb::CLng(g.height() * twPx);
    imp.ZoomIniziale = int16_t(zoomCorrente());
    // The aids are read back from the designer, which holds the session's changes to them.
    const designer::AiutiDisegno& a = aiuti();
    imp.PassoGridStep = a.PassoGridStep;
    imp.StepAttivo = a.StepAttivo;
    imp.GridAttivo = a.GridAttivo;
    imp.OrtoAttivo = a.OrtoAttivo;
    imp.FiltroSelezione = a.FiltroSelezione;
    salvaImpostazioni(*servizi.settings, imp);
}

void frmStampa::reject() {
    // Escape and the close box arrive here; a Cancel to the save question keeps the window open.
    designer->annullaComando();
    if (!salvaModificheSeServe(QStringLiteral("Esci"))) return;
    QDialog::reject();
}

// Every way of closing (close box, "Esci", Escape) ends here.
void frmStampa::done(int r) {
    // The geometry is stored only while the window is visible, when geometry() still describes it
    // on screen.
    if (isVisible()) salvaImpostazioniForm();
    aperta = false;
    // Stopping the timer ends the link's blinking with the window.
    ui.Timer1->stop();
    QDialog::done(r);
}

}  // namespace velmora

namespace velmora {

// --- Object list panel ------------------------------------------------------------

namespace {

// The commands of the page shown, or none.
ClsPagina::Collezione* comandiMostrati(clsModStampa* m) {
    // Null for no engine, no page list, or a current page outside 1..size; otherwise the commands
    // of page nPagCorr, at index n - 1.
    if (!m) return nullptr;
    const QList<PaginaPtr>* pagine = m->Pagine();
    const int32_t n = m->stato().nPagCorr;
    if (!pagine || n < 1 || n > pagine->size()) return nullptr;
    return &(*pagine)[n - 1]->Comandi();
}

// A number as the dialogs take it: decimal comma or period.
double numeroDialogo(const QString& testo) {
    // Both decimal marks are accepted and unparseable text gives 0: "1,5" gives 1.5 and "abc"
    // gives 0.
    QString t = testo.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

// A number in the dialogs' notation (decimal comma).
QString testoDialogo(double v) {
    // Six significant digits with a comma: 0.35 becomes "0,35".
    return QString::number(v, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString colonna(const QString& t) {
    // Right-aligned to ten characters, the layout of the dialogs' vertex columns.
    return t.rightJustified(10);
}

ValoriLinea valoriLinea(const AttributiPredefiniti& a) {
    ValoriLinea v;
    v.colore = uint32_t(a.col_Linea);
    // Line thickness is stored at ten times the dialog's value: a stored 3 shows as "0,3", and
    // set_carattGenLinee multiplies back.
    v.spessore = testoDialogo(double(a.spes_Linea) / 10.0);
    v.stile = stileDaTipoCont(a.tipo_Linea);
    return v;
}

ValoriSuperficie valoriSuperficie(const AttributiPredefiniti& a) {
    ValoriSuperficie v;
    v.colore = uint32_t(a.col_contorno_Sup);
    // A surface outline's thickness is shown as stored, without the factor of ten that lines use.
    v.spessore = testoDialogo(double(a.spes_contorno_Sup));
    v.stile = stileDaTipoCont(a.tipo_contorno_Sup);
    v.campitura = a.tipo_camp_Sup;
    v.coloreCampitura = uint32_t(a.col_camp_Sup);
    return v;
}

}  // namespace

void frmStampa::riempiListaDB() {
    QStandardItemModel* m = ui.ListVdbModello;
    // The whole list is rebuilt from the engine's rows, even with no engine, which leaves it
    // empty.
    m->removeRows(0, m->rowCount());
    if (!motore) return;
    for (const VoceListaDB& v : motore->riempiListaDB()) {
        QList<QStandardItem*> riga{new QStandardItem(v.numero), new QStandardItem(v.nome),
                                   new QStandardItem(v.specifica), new QStandardItem(v.stato)};
        // Each row has four read-only cells: number, name, specification and state.
        for (QStandardItem* x : riga) x->setEditable(false);
        riga[0]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The command's position on the page: the row acts on that command only.
        riga[0]->setData(v.indice, Qt::UserRole);
        m->appendRow(riga);
    }
}

int frmStampa::indiceComandoDB(int riga) const {
    // -1 when the row has no first cell.
    const QStandardItem* x = ui.ListVdbModello->item(riga, 0);
    return x ? x->data(Qt::UserRole).toInt() : -1;
}

void frmStampa::collegaListaDB() {
    const Ui::AzionifrmStampa& az = ui.azioni;
    ui.ListVdb->installEventFilter(this);
    ui.ListVdb->viewport()->installEventFilter(this);
    // A click highlights with TipoVis false; a double click opens the properties only while that
    // action is enabled.
    connect(ui.ListVdb, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { evidenziaRigaDB(i.row(), false); });
    connect(ui.ListVdb, &QAbstractItemView::doubleClicked, this, [this] {
        if (ui.azioni.ModificaOggetto->isEnabled()) ui.azioni.ModificaOggetto->trigger();
    });
    connect(az.EliminaOggetto, &QAction::triggered, this, [this] { eliminaOggettoLista(); });
    connect(az.ModificaOggetto, &QAction::triggered, this, [this] { modificaOggettoLista(); });
    connect(az.AggiungiOggettoModello, &QAction::triggered, this,
            [this] { mostraListaObjModel(true); });
    connect(az.OggettoModello, &QAction::triggered, this, [this] { mostraListaObjModel(false); });
    connect(ui.ListObjModel, &QListWidget::itemDoubleClicked, this,
            [this] { sceltaListaObjModel(); });
    connect(az.SpostaSX, &QAction::triggered, this, [this] { spostaPannelloDB(false); });
    connect(az.SpostaDX, &QAction::triggered, this, [this] { spostaPannelloDB(true); });
    connect(az.NascondiDB, &QAction::triggered, this, [this] { nascondiPannelloDB(); });
}

// The row's object redrawn over the page; a picture that cannot take it costs nothing.
void frmStampa::evidenziaRigaDB(int riga, bool TipoVis) {
    const QStandardItemModel* m = ui.ListVdbModello;
    if (!motore || riga < 0 || riga >= m->rowCount()) return;
    try {
        // Columns 1 and 2 hold the name and the specification the engine looks the object up by.
        motore->Pic_VisualizzaOggetto(m->item(riga, 1)->text(), m->item(riga, 2)->text(), TipoVis);
    } catch (const std::exception&) {
    }
    ui.PicPrinter->update();
}

void frmStampa::selezionaRigaDB(int riga) {
    if (riga < 0 || riga >= ui.ListVdbModello->rowCount()) return;
    const QModelIndex i = ui.ListVdbModello->index(riga, 0);
    // Selecting here fires no highlight, since only clicks and key releases call evidenziaRigaDB.
    ui.ListVdb->selectionModel()->setCurrentIndex(
        i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ui.ListVdb->scrollTo(i);
}

void frmStampa::eliminaOggettoLista() {
    const QModelIndex corrente = ui.ListVdb->currentIndex();
    ClsPagina::Collezione* comandi = comandiMostrati(motore);
    if (!corrente.isValid() || !comandi) return;
    const int riga = corrente.row();
    const QString nome = ui.ListVdbModello->item(riga, 1)->text();
    const QString spec = ui.ListVdbModello->item(riga, 2)->text();
    if (servizi.prompter->message(QStringLiteral("Cancellare l'Oggetto selezionato?\n\n") + nome +
                                      QLatin1Char('\n') + spec,
                                  platform::vbYesNo | platform::vbQuestion,
                                  QStringLiteral("Cancella")) != platform::vbYes)
        return;
    designer->annullaComando();
    // The row names the command's position: of two equal commands, the one chosen goes.
    const int indice = indiceComandoDB(riga);
    // Removes the command only if its stored position still holds one with the row's name and
    // specification, so a list out of step with the page deletes nothing.
    if (indice >= 0 && indice < comandi->size() && (*comandi)[indice] &&
        (*comandi)[indice]->NomeComando.trimmed() == nome &&
        (*comandi)[indice]->StringaComando.trimmed() == spec) {
        comandi->removeAt(indice);
        motore->ModifDoc = 1;
    }
    // The page and the list are redrawn either way.
    VisualizzaPagina();
    const int conta = ui.ListVdbModello->rowCount();
    if (conta == 0) return;
    // The selection stays on the same row or moves to the new last one: removing the last of four
    // rows selects the new last row.
    selezionaRigaDB(std::min(riga, conta - 1));
}

void frmStampa::modificaOggettoLista() {
    const QModelIndex corrente = ui.ListVdb->currentIndex();
    ClsPagina::Collezione* comandi = comandiMostrati(motore);
    if (!corrente.isValid() || !comandi) return;
    const int riga = corrente.row();
    const int indice = indiceComandoDB(riga);
    // Without a valid stored position, nothing opens.
    if (indice < 0 || indice >= comandi->size() || !(*comandi)[indice]) return;
    designer->annullaComando();
    const QString prima = (*comandi)[indice]->StringaComando;
    // Opened by position: OK rewrites this very command, whatever its twins.
    proprietaComando(*motore, indice);
    // The job is marked modified only if the command's text changed; the index is checked against
    // the size again before the command is read.
    if (indice < comandi->size() && (*comandi)[indice]->StringaComando != prima)
        motore->ModifDoc = 1;
    VisualizzaPagina();
    selezionaRigaDB(riga);
}

void frmStampa::mostraListaObjModel(bool daPannello) {
    if (!motore) return;
    QListWidget* l = ui.ListObjModel;
    l->clear();
    // Lists the registered model-object names, a line of dashes and "Chiudi".
    l->addItems(nomiRegistrati(motore->tipoObjModel.get()));
    l->addItem(QString(58, QLatin1Char('-')));
    l->addItem(QStringLiteral("Chiudi"));
    // One row is taken as the height of "aa" plus 4 pixels.
    const int alto = l->fontMetrics().boundingRect(QStringLiteral("aa")).height() + 4;
    const int larghezza = std::max(l->sizeHintForColumn(0) + 2 * l->frameWidth() + 24, 200);
    // Placed 2 mm in when opened from the panel, at the panel's top, or 20 mm in at the window's
    // top; it is at most as tall as the room below.
    const int x = int(std::lround((daPannello ? 2 : 20) * pxMm));
    const int y = daPannello ? ui.picDB->mapTo(this, QPoint(0, 0)).y() : 0;
    l->setGeometry(x, y, larghezza,
                   std::min(alto * l->count() + 2 * l->frameWidth(), height() - y));
    l->raise();
    l->show();
    l->setFocus();
}

void frmStampa::sceltaListaObjModel() {
    QListWidgetItem* voce = ui.ListObjModel->currentItem();
    if (!voce || !voce->isSelected()) {
        servizi.prompter->beep();
        servizi.prompter->message(QStringLiteral("Selezionare Oggetto Modello da Aggiungere"),
                                  platform::vbExclamation, titolo());
        return;
    }
    const QString nome = voce->text();
    // The dashed separator does nothing.
    if (nome.left(10) == QString(10, QLatin1Char('-'))) return;
    if (nome == QLatin1String("Chiudi")) {
        ui.ListObjModel->hide();
        return;
    }
    // Inserting needs a current page.
    if (!motore || !comandiMostrati(motore)) return;
    motore->ModifDoc = 1;
    // Data-bound objects wait for their insertion point on the page.
    if (designer::eOggettoModello(nome)) {
        designer->gestore().avviaDisegno(nome);
        designer->aggiorna();
        return;
    }
    try {
        // Any other model object goes in at once at the page's origin.
        designer::motore::Aggiungi_ObjModel(*motore, nome, Punto{0, 0});
    } catch (const Errore& e) {
        servizi.prompter->message(e.descrizione(), platform::vbCritical, titolo());
    }
    VisualizzaPagina();
}

void frmStampa::spostaPannelloDB(bool allarga) {
    // Steps of 5 mm. The panel narrows only while wider than 25 mm and widens only while the
    // result stays more than 25 mm narrower than the window; otherwise it beeps.
    const int passo = int(std::lround(5 * pxMm));
    const int limite = int(std::lround(25 * pxMm));
    const int larghezza = ui.picDB->width();
    if (allarga ? larghezza + passo < width() - limite : larghezza > limite) {
        ui.picDB->setFixedWidth(larghezza + (allarga ? passo : -passo));
        LayOut();
    } else {
        servizi.prompter->beep();
    }
}

void frmStampa::nascondiPannelloDB() {
    // Index 4 is the object-list panel, so the flag, the menu tick and the layout change together.
    mostraPannello(4, false);
}

// --- Insert menu and defaults ------------------------------------------------------

void frmStampa::mnuInserisciOggetto(const QString& nome) {
    if (!motore) return;
    designer->annullaComando();
    // Nothing can be inserted without a current page.
    if (!comandiMostrati(motore)) {
        servizi.prompter->beep();
        servizi.prompter->message(QStringLiteral("Impossibile Procedere.\n") +
                                      (modoModello(motore->TipoDocumento)
                                           ? QStringLiteral("Il Modello non contiene pagine.")
                                           : QStringLiteral("Il Documento non contiene pagine.")),
                                  platform::vbExclamation, titolo());
        return;
    }
    motore->ModifDoc = 1;
    const AttributiPredefiniti& a = motore->stato().attributi;
    const QString caption = QStringLiteral("Inserisci ") + nome;
    try {
        // Lines, polylines and arcs open the line dialog, and circles, surfaces and rectangles the
        // surface dialog, each starting from the job's defaults. An image is inserted directly,
        // and any other name goes in as text at the origin.
        if (nome == QLatin1String("Linea") || nome == QLatin1String("Polilinea") ||
            nome == QLatin1String("Arco")) {
            ValoriLinea v = valoriLinea(a);
            v.caption = caption;
            motore->dialoghi().tipoLinea(contestoDelLavoro(*motore), v);
        } else if (nome == QLatin1String("Cerchio") || nome == QLatin1String("Superficie") ||
                   nome == QLatin1String("Rettangolo")) {
            ValoriSuperficie v = valoriSuperficie(a);
            v.caption = caption;
            if (nome == QLatin1String("Cerchio")) {
                // A circle's dialog starts with a centre at 0,00 and a radius of 10,00 in its
                // vertex columns.
                v.verticiX = {colonna(QStringLiteral("0,00")), QStringLiteral("Raggio=")};
                v.verticiY = {colonna(QStringLiteral("0,00")), colonna(QStringLiteral("10,00"))};
            }
            motore->dialoghi().tipoSuperficie(contestoDelLavoro(*motore), v);
        } else if (nome == QLatin1String("Immagine")) {
            designer::motore::inserisciImmagine(*motore, Punto{0, 0});
        } else {
            designer::motore::inserisciTesto(*motore, nome, Punto{0, 0});
        }
    } catch (const Errore& e) {
        servizi.prompter->message(e.descrizione(), platform::vbCritical, titolo());
    }
    VisualizzaPagina();
}

void frmStampa::caratteristicheGenerali(int gruppo) {
    if (!motore) return;
    designer->annullaComando();
    const AttributiPredefiniti& a = motore->stato().attributi;
    DialoghiDesigner& d = motore->dialoghi();
    const ContestoDialogo ctx = contestoDelLavoro(*motore);
    // Group 0 is lines, 1 surfaces and anything else text. The dialog opens on the current
    // defaults, and only its Predefiniti outcome stores new ones, in the job and in the settings.
    if (gruppo == 0) {
        ValoriLinea v = valoriLinea(a);
        if (d.tipoLinea(ctx, v).azione == EsitoDialogo::Predefiniti) set_carattGenLinee(v);
    } else if (gruppo == 1) {
        ValoriSuperficie v = valoriSuperficie(a);
        if (d.tipoSuperficie(ctx, v).azione == EsitoDialogo::Predefiniti) set_carattGenSup(v);
    } else {
        ValoriTesto v = designer::motore::valoriInserimento(
            *motore, QStringLiteral("Caratteristiche Generali Testo"), Punto{0, 0});
        v.posizioneAbilitata = false;
        v.suggerimento = QStringLiteral("\"Click su Carattere per modificare Tipo Testo\"");
        v.Combo1Visibile = false;
        if (d.tipoTesto(ctx, v).azione == EsitoDialogo::Predefiniti) set_carattGenTesto(v);
    }
}

void frmStampa::set_carattGenLinee(const ValoriLinea& v) {
    AttributiPredefiniti& a = motore->stato().attributi;
    // The dialog's thickness times ten: "0,5" is stored as 5.
    a.spes_Linea = float(numeroDialogo(v.spessore) * 10.0);
    a.col_Linea = int32_t(v.colore);
    a.tipo_Linea = tipoContDaStile(v.stile);
    Salva_ParametriRegistro(QStringLiteral("Linee"));
}

void frmStampa::set_carattGenSup(const ValoriSuperficie& v) {
    AttributiPredefiniti& a = motore->stato().attributi;
    a.tipo_camp_Sup = int16_t(v.campitura);
    a.col_camp_Sup = int32_t(v.coloreCampitura);
    a.col_contorno_Sup = int32_t(v.colore);
    a.spes_contorno_Sup = float(numeroDialogo(v.spessore));
    a.tipo_contorno_Sup = tipoContDaStile(v.stile);
    Salva_ParametriRegistro(QStringLiteral("Superfici"));
}

void frmStampa::set_carattGenTesto(const ValoriTesto& v) {
    AttributiPredefiniti& a = motore->stato().attributi;
    a.CarattereTesto_gen = v.carattere.name;
    // The font size is rounded to a whole number: 10.5 becomes 11.
    a.DimensTesto_gen = int32_t(std::lround(v.carattere.size));
    a.BoldTesto_gen = v.carattere.bold;
    a.CorsivoTesto_gen = v.carattere.italic;
    a.BarratoTesto_gen = v.carattere.strikeout;
    a.SottolineatoTesto_gen = v.carattere.underline;
    a.ColoreTesto_gen = int32_t(v.carattere.color);
    a.OpacoTesto_gen = v.opaco;
    a.ColoreOpacoTesto_gen = int32_t(v.coloreOpaco);
    Salva_ParametriRegistro(QStringLiteral("Testo"));
}

void frmStampa::Leggi_ParametriRegistro() {
    if (!motore) return;
    // A model read before the window opened brought its own defaults: they stay.
    AttributiPredefiniti& a = motore->stato().attributi;
    // A job whose attributes happen to equal the defaults is also overwritten from the store.
    if (a == AttributiPredefiniti{}) leggiAttributi(*servizi.settings, a);
}

void frmStampa::Salva_ParametriRegistro(const QString& Tipo) {
    // "Form" saves the window settings, each attribute group saves only its own group, "Testo
    // Esteso" goes to the text group, and any other name is ignored.
    if (Tipo == QLatin1String("Form")) {
        salvaImpostazioniForm();
        return;
    }
    if (!motore) return;
    const AttributiPredefiniti& a = motore->stato().attributi;
    if (Tipo == QLatin1String("Superfici"))
        salvaAttributi(*servizi.settings, a, GruppoAttributi::Superfici);
    else if (Tipo == QLatin1String("Linee"))
        salvaAttributi(*servizi.settings, a, GruppoAttributi::Linee);
    else if (Tipo == QLatin1String("Testo") || Tipo == QLatin1String("Testo Esteso"))
        salvaAttributi(*servizi.settings, a, GruppoAttributi::Testo);
}

}  // namespace velmora
