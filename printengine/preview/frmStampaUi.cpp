/*
 * Builds the preview window's widget tree, its actions, menus and toolbars, and stores every
 * widget and action in the `Ui::frmStampa` fields and in `azioni` so the window class can connect
 * and drive them. Each `QAction` is created once by a local helper and then placed in the menus
 * and toolbars, so a menu entry and its toolbar button are the same action and share state and
 * handlers. The root vertical layout stacks four parts: the tool panel, the coordinate panel, the
 * central area (object list, rulers, page area, scroll bars), and the command row. Only the
 * central area stretches. The only signal connected here is the top-level "Esci" entry.
 */
#include "frmStampaUi.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "AreaPagina.h"
#include "PaginaWidget.h"
#include "Righello.h"

namespace velmora::Ui {

namespace {

// Grey caption for the tool panel's groups. It is parented to the given widget, so Qt deletes it
// together with that widget.
QLabel* didascalia(const QString& testo, QWidget* parent) {
    auto* l = new QLabel(testo, parent);
    l->setStyleSheet(QStringLiteral("color: rgb(110,110,110);"));
    return l;
}

// The object name lets the toolbar be found by name. With icon-only buttons and a square icon
// size, for example `icona` 20, every button shows a 20x20 icon and no text.
QToolBar* barraStrumenti(const char* nome, QWidget* parent, int icona) {
    auto* tb = new QToolBar(parent);
    tb->setObjectName(QLatin1String(nome));
    tb->setIconSize(QSize(icona, icona));
    tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return tb;
}

// A button whose arrow drops down entries while the button itself acts. The
// menu hangs on the button, not on the action, so the same action stays a
// plain entry in the first menu.
void aTendina(QToolBar* tb, QAction* a, const QList<QAction*>& voci) {
    // `widgetForAction` finds a button only for an action already added to this toolbar, so
    // callers must add the action first. Otherwise the cast yields null and nothing is attached.
    auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(a));
    if (!b) return;
    auto* m = new QMenu(b);
    m->addActions(voci);
    b->setMenu(m);
    // With `MenuButtonPopup`, a click on the main part of the button triggers the action and a
    // click on the arrow opens the entries.
    b->setPopupMode(QToolButton::MenuButtonPopup);
}

}  // namespace

// Call once per dialog. The root layout is installed on `f`, and every widget and action is
// allocated here with `f` or one of its children as parent, so Qt frees them with the dialog.
void frmStampa::setupUi(QDialog* f) {
    auto* radice = new QVBoxLayout(f);
    radice->setContentsMargins(0, 0, 0, 0);
    radice->setSpacing(0);
    AzionifrmStampa& a = azioni;
    // `SP_CustomBase` serves as the "no icon" default. The tooltip is likewise set only when one
    // is passed, so plain menu entries get neither.
    auto azione = [f](const QString& testo, const QString& tooltip = {},
                      QStyle::StandardPixmap icona = QStyle::SP_CustomBase) {
        auto* x = new QAction(testo, f);
        if (!tooltip.isEmpty()) x->setToolTip(tooltip);
        if (icona != QStyle::SP_CustomBase) x->setIcon(f->style()->standardIcon(icona));
        return x;
    };

    // Actions of the first menu and of Toolbar1(1).
    a.Nuovo = azione(QStringLiteral("Nuovo"), QStringLiteral("Nuovo"), QStyle::SP_FileIcon);
    a.Apri = azione(QStringLiteral("Apri"), QStringLiteral("Apri"), QStyle::SP_DialogOpenButton);
    a.Salva = azione(QStringLiteral("Salva"), QStringLiteral("Salva"), QStyle::SP_DialogSaveButton);
    a.SalvaConNome = azione(QStringLiteral("Salva con Nome"), QStringLiteral("Salva con Nome"),
                            QStyle::SP_DriveFDIcon);
    a.Chiudi =
        azione(QStringLiteral("Chiudi"), QStringLiteral("Chiudi"), QStyle::SP_DialogCloseButton);
    a.ShowPrinter = azione(QStringLiteral("Imposta Stampante"), QStringLiteral("Imposta Stampante"),
                           QStyle::SP_ComputerIcon);
    a.Stampa = azione(QStringLiteral("Stampa"), QStringLiteral("Stampa"),
                      QStyle::SP_FileDialogContentsView);
    // These three have no icon or tooltip. They only appear as entries in the drop-down of the
    // "Stampa" button.
    a.stampaP = azione(QStringLiteral("Pagina Corrente"));
    a.stampaT = azione(QStringLiteral("Tutte le Pagine"));
    a.stampaI = azione(QStringLiteral("Pagine. . . ."));
    a.Pagine =
        azione(QStringLiteral("Pagine"), QStringLiteral("Pagine"), QStyle::SP_FileDialogNewFolder);
    // `newPage` and `AggiungiPagina` are distinct actions with the same text. `newPage` goes in
    // the "Pagine" drop-down and `AggiungiPagina` in the first menu, so each can be connected to a
    // different handler.
    a.newPage = azione(QStringLiteral("Aggiungi Pagina"));
    a.AggiungiPagina = azione(QStringLiteral("Aggiungi Pagina"));
    a.delPage = azione(QStringLiteral("Rimuovi Pagina"));
    a.CreaDXF =
        azione(QStringLiteral("Crea DXF"), QStringLiteral("Crea DXF"), QStyle::SP_DriveNetIcon);
    a.Adatta = azione(QStringLiteral("Zoom Pagina Intera"), QStringLiteral("Zoom Pagina Intera"),
                      QStyle::SP_TitleBarNormalButton);
    a.Zoom = azione(QStringLiteral("Zoom 100%"), QStringLiteral("Zoom 100%"),
                    QStyle::SP_TitleBarMaxButton);
    a.Esci = azione(QStringLiteral("&Esci"), QStringLiteral("Esci"), QStyle::SP_DialogCancelButton);

    // Menus.
    barra = new QMenuBar(f);
    radice->setMenuBar(barra);
    menuPrimo = barra->addMenu(QStringLiteral("&Documento"));
    menuPrimo->addActions({a.Nuovo, a.Apri, a.Salva, a.SalvaConNome, a.Chiudi});
    menuPrimo->addSeparator();
    menuPrimo->addActions({a.ShowPrinter, a.Stampa, a.AggiungiPagina, a.delPage, a.CreaDXF});
    menuPrimo->addSeparator();
    menuPrimo->addAction(a.Esci);
    menuVista = barra->addMenu(QStringLiteral("&Visualizza"));
    // Each pair holds the address of an `azioni` field and its text. The loop writes the new
    // action through that address. The order, tool panel to object list, matches the 0 to 4
    // numbering that `mostraPannello` uses.
    const std::pair<QAction**, const char*> pannelli[] = {
        {&a.BarraStrumenti, "Barra strumenti"},
        {&a.CoordinateCursore, "Coordinate cursore"},
        {&a.RigaComandi, "Riga Comandi"},
        {&a.Righelli, "Righelli"},
        {&a.DataBaseOggetti, "DataBase Oggetti"}};
    for (const auto& [p, nome] : pannelli) {
        *p = azione(QString::fromUtf8(nome));
        (*p)->setCheckable(true);
        menuVista->addAction(*p);
    }
    menuInserisci = barra->addMenu(QStringLiteral("&Inserisci"));
    // The menu's own action gets a name and is kept in `azioni`, so the window can reach the whole
    // menu through that one action.
    menuInserisci->menuAction()->setObjectName(QStringLiteral("menuInserisci"));
    a.menuInserisci = menuInserisci->menuAction();
    a.OggettoModello = azione(QStringLiteral("Oggetto Modello"));
    menuInserisci->addAction(a.OggettoModello);
    QMenu* disegno = menuInserisci->addMenu(QStringLiteral("Oggetto Disegno"));
    // The number of entries is fixed by the size of `InserisciDisegno`. The text of entry `i`
    // comes from the same index of `oggettiDisegno()`, so that list must have at least that many
    // names.
    for (size_t i = 0; i < a.InserisciDisegno.size(); ++i) {
        a.InserisciDisegno[i] = azione(QString::fromUtf8(AzionifrmStampa::oggettiDisegno()[i]));
        disegno->addAction(a.InserisciDisegno[i]);
    }
    menuEdita = barra->addMenu(QStringLiteral("&Edita"));
    a.menuEdita = menuEdita->menuAction();
    menuImpostazioni = barra->addMenu(QStringLiteral("Imp&ostazioni"));
    a.menuImpostazioni = menuImpostazioni->menuAction();
    QMenu* caratt = menuImpostazioni->addMenu(QStringLiteral("Caratteristiche Generali Oggetti"));
    a.CarattLinee = azione(QStringLiteral("Linee, Polilinee, Archi"));
    a.CarattSuperfici = azione(QStringLiteral("Superfici, Rettangoli, Cerchi"));
    a.CarattTesto = azione(QStringLiteral("Testo"));
    caratt->addActions({a.CarattLinee, a.CarattSuperfici, a.CarattTesto});
    // The top-level "Esci" reads as a word, not as the button's icon.
    QAction* esci = barra->addAction(QStringLiteral("&Esci"));
    // Triggering this entry triggers `a.Esci`, so both run exactly the handlers connected to
    // `a.Esci`.
    QObject::connect(esci, &QAction::triggered, a.Esci, &QAction::trigger);

    // Tool panel.
    PicStrumenti = new QWidget(f);
    auto* hT = new QHBoxLayout(PicStrumenti);
    hT->setContentsMargins(4, 2, 4, 2);
    hT->setSpacing(6);
    lblModelli = didascalia(QStringLiteral("Documento"), PicStrumenti);
    hT->addWidget(lblModelli);
    QToolBar* tb1 = Toolbar1[0] = barraStrumenti("Toolbar1_1", PicStrumenti, 20);
    tb1->addActions({a.Nuovo, a.Apri, a.Salva, a.SalvaConNome, a.Chiudi});
    tb1->addSeparator();
    tb1->addActions({a.ShowPrinter, a.Stampa, a.Pagine, a.CreaDXF});
    // This must follow the `addActions` call above, because `aTendina` needs the buttons that the
    // toolbar has already created for `Stampa` and `Pagine`.
    aTendina(tb1, a.Stampa, {a.stampaP, a.stampaT, a.stampaI});
    aTendina(tb1, a.Pagine, {a.newPage, a.delPage});
    tb1->addSeparator();
    tb1->addActions({a.Adatta, a.Zoom, a.Esci});
    hT->addWidget(tb1);
    hT->addWidget(didascalia(QStringLiteral("Disegna"), PicStrumenti));
    // The designer fills the drawing and edit toolbars.
    QToolBar* tb2 = Toolbar1[1] = barraStrumenti("Toolbar1_2", PicStrumenti, 20);
    hT->addWidget(tb2);
    hT->addWidget(didascalia(QStringLiteral("Zoom"), PicStrumenti));
    // Left empty here. The minimum contents length of 6 characters keeps the box wide enough for a
    // zoom entry even while it has no items.
    CmbZoom = new QComboBox(PicStrumenti);
    CmbZoom->setObjectName(QStringLiteral("CmbZoom"));
    CmbZoom->setMinimumContentsLength(6);
    hT->addWidget(CmbZoom);
    hT->addWidget(didascalia(QStringLiteral("Edita"), PicStrumenti));
    QToolBar* tb3 = Toolbar1[2] = barraStrumenti("Toolbar1_3", PicStrumenti, 20);
    hT->addWidget(tb3);
    hT->addStretch(1);
    radice->addWidget(PicStrumenti);

    // Coordinate panel.
    PicCoordinate = new QWidget(f);
    auto* hC = new QHBoxLayout(PicCoordinate);
    hC->setContentsMargins(4, 2, 4, 2);
    auto campo = [&](const QString& testo, int larghezza) {
        auto* e = new QLineEdit(testo, PicCoordinate);
        e->setReadOnly(true);
        e->setFixedWidth(larghezza);
        hC->addWidget(e);
        return e;
    };
    // The five coordinate fields are read-only: they show values and are not typed in. Their
    // starting texts use a comma as the decimal separator.
    Text3 = campo(QStringLiteral("x"), 120);
    Text4 = campo(QStringLiteral("y"), 120);
    Text5 = campo(QStringLiteral("Dx=0,00"), 120);
    Text6 = campo(QStringLiteral("Dy=0,00"), 120);
    Text7 = campo(QStringLiteral("L=0,00"), 120);
    Label8 = new QLabel(QStringLiteral("Step(F6)"), PicCoordinate);
    Label9 = new QLabel(QStringLiteral("Griglia(F7)"), PicCoordinate);
    Label10 = new QLabel(QStringLiteral("Orto(F8)"), PicCoordinate);
    for (QLabel* l : {Label8, Label9, Label10}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMargin(2);
        hC->addWidget(l);
    }
    // Unlike `Text3` to `Text7`, `Text8` stays editable. Its tooltip names the correction factor
    // it holds.
    Text8 = new QLineEdit(PicCoordinate);
    Text8->setObjectName(QStringLiteral("Text8"));
    Text8->setToolTip(QStringLiteral("Fattore Correttivo Ampiezza Stampa Testo"));
    Text8->setFixedWidth(70);
    hC->addWidget(Text8);
    hC->addStretch(1);
    Label3 = new QLabel(PicCoordinate);
    // `Label3` gets a hand cursor because it acts as a link. Its text is not set here.
    Label3->setCursor(Qt::PointingHandCursor);
    hC->addWidget(Label3);
    radice->addWidget(PicCoordinate);

    // Object list, rulers, page area and scroll bars.
    auto* centro = new QWidget(f);
    auto* hCentro = new QHBoxLayout(centro);
    hCentro->setContentsMargins(0, 0, 0, 0);
    hCentro->setSpacing(0);
    picDB = new QWidget(centro);
    picDB->setFixedWidth(300);
    auto* vDB = new QVBoxLayout(picDB);
    vDB->setContentsMargins(2, 2, 2, 2);
    Label11 = new QLabel(QStringLiteral("DB Oggetti - Pag."), picDB);
    vDB->addWidget(Label11);
    Toolbar3 = new QToolBar(picDB);
    a.AggiungiOggettoModello = azione(QStringLiteral("Aggiungi Oggetto Modello"),
                                      QStringLiteral("Aggiungi Oggetto Modello"));
    a.ModificaOggetto = azione(QStringLiteral("Modifica"), QStringLiteral("Modifica"),
                               QStyle::SP_FileDialogDetailedView);
    a.EliminaOggetto =
        azione(QStringLiteral("Elimina"), QStringLiteral("Elimina"), QStyle::SP_TrashIcon);
    a.SpostaSX = azione(QStringLiteral("( - ) Sposta SX"), QStringLiteral("( - ) Sposta SX"),
                        QStyle::SP_ArrowLeft);
    a.SpostaDX = azione(QStringLiteral("( + ) Sposta DX"), QStringLiteral("( + ) Sposta DX"),
                        QStyle::SP_ArrowRight);
    a.NascondiDB = azione(QStringLiteral("( x ) Nacondi"), QStringLiteral("( x ) Nacondi"),
                          QStyle::SP_TitleBarCloseButton);
    // The action was created without an icon (the helper's default), so this check always gives it
    // the standard new-folder icon.
    if (a.AggiungiOggettoModello->icon().isNull())
        a.AggiungiOggettoModello->setIcon(f->style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    Toolbar3->addActions({a.AggiungiOggettoModello, a.ModificaOggetto, a.EliminaOggetto, a.SpostaSX,
                          a.SpostaDX, a.NascondiDB});
    Toolbar3->setIconSize(QSize(16, 16));
    vDB->addWidget(Toolbar3);
    ListVdb = new QTreeView(picDB);
    // Starts with 0 rows and 4 columns. The model is parented to the view, so the view's deletion
    // frees it.
    ListVdbModello = new QStandardItemModel(0, 4, ListVdb);
    ListVdbModello->setHorizontalHeaderLabels({QStringLiteral("N."), QStringLiteral("Oggetto"),
                                               QStringLiteral("Specifica"),
                                               QStringLiteral("Stato")});
    ListVdb->setModel(ListVdbModello);
    ListVdb->setRootIsDecorated(false);
    ListVdb->setUniformRowHeights(true);
    ListVdb->setAllColumnsShowFocus(true);
    ListVdb->setSelectionMode(QAbstractItemView::SingleSelection);
    ListVdb->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The labels are the page's commands: they are not edited here.
    ListVdb->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the first three columns get widths. A `QTreeView` header stretches its last section by
    // default, so "Stato" takes the remaining width.
    ListVdb->setColumnWidth(0, 36);
    ListVdb->setColumnWidth(1, 140);
    ListVdb->setColumnWidth(2, 260);
    vDB->addWidget(ListVdb);
    // `ListObjModel` is parented to the dialog but added to no layout and starts hidden. It floats
    // over the window wherever it is moved when shown.
    ListObjModel = new QListWidget(f);
    ListObjModel->setToolTip(
        QStringLiteral("Double Click - Selezionare Oggetto Modello da Inserire nel Documento"));
    ListObjModel->setFrameShape(QFrame::Box);
    ListObjModel->hide();
    hCentro->addWidget(picDB);

    // Created without a parent. It becomes owned by `centro`'s layout when `addLayout` adds it
    // below.
    auto* griglia = new QGridLayout();
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->setSpacing(0);
    // Fills grid cell (0,0) where the two rulers meet, so the top ruler starts exactly above the
    // page area and the left ruler beside it.
    angoloRighelli = new QWidget(centro);
    angoloRighelli->setFixedSize(26, 22);
    angoloRighelli->setAutoFillBackground(true);
    // By their grid placement, `PicRighello[0]` (built with `true`) sits left of the page area and
    // `PicRighello[1]` (built with `false`) sits above it.
    PicRighello[0] = new anteprima::Righello(true, centro);
    PicRighello[1] = new anteprima::Righello(false, centro);
    PicContainer = new anteprima::AreaPagina(centro);
    PicContainer->setMinimumSize(50, 50);
    // `Ombra` is created before `PicPrinter` as a sibling in the same container. Later siblings
    // stack on top, so the page picture covers its shadow wherever they overlap.
    Ombra = new QWidget(PicContainer);
    Ombra->setAutoFillBackground(true);
    QPalette pal = Ombra->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    Ombra->setPalette(pal);
    PicPrinter = new anteprima::PaginaWidget(PicContainer);
    VScroll1 = new QScrollBar(Qt::Vertical, centro);
    HScroll1 = new QScrollBar(Qt::Horizontal, centro);
    // A range of 0 to 0 leaves nothing to scroll until the page geometry sets real limits. The
    // page step of 10 is the jump for a click on the trough.
    for (QScrollBar* sb : {VScroll1, HScroll1}) {
        sb->setRange(0, 0);
        sb->setPageStep(10);
    }
    PicContainer->setScrollBar(VScroll1, HScroll1);
    griglia->addWidget(angoloRighelli, 0, 0);
    griglia->addWidget(PicRighello[1], 0, 1);
    griglia->addWidget(PicRighello[0], 1, 0);
    griglia->addWidget(PicContainer, 1, 1);
    // The vertical bar spans rows 0 and 1 in column 2, beside both the top ruler and the page
    // area. The horizontal bar sits only under the page area, in row 2, column 1.
    griglia->addWidget(VScroll1, 0, 2, 2, 1);
    griglia->addWidget(HScroll1, 2, 1);
    // Only row 1 and column 1 stretch, so on resize all extra space goes to the page area while
    // the rulers and bars keep their thickness.
    griglia->setRowStretch(1, 1);
    griglia->setColumnStretch(1, 1);
    hCentro->addLayout(griglia, 1);
    radice->addWidget(centro, 1);

    // Command row: the drawing prompts, the printer list and the page toolbar.
    PicComandi = new QWidget(f);
    auto* gB = new QGridLayout(PicComandi);
    gB->setContentsMargins(4, 2, 4, 2);
    gB->setHorizontalSpacing(6);
    gB->setVerticalSpacing(2);
    Label1 = new QLabel(PicComandi);
    Label2 = new QLabel(PicComandi);
    Text1 = new QLineEdit(PicComandi);
    Text2 = new QLineEdit(PicComandi);
    // The two prompt fields start disabled and are not enabled anywhere in this file.
    Text1->setEnabled(false);
    Text2->setEnabled(false);
    gB->addWidget(Label1, 0, 0);
    gB->addWidget(Text1, 0, 1);
    gB->addWidget(Label2, 1, 0);
    gB->addWidget(Text2, 1, 1);
    lblStamp = new QLabel(QStringLiteral("Stampante"), PicComandi);
    gB->addWidget(lblStamp, 0, 2);
    lblPag = new QLabel(QStringLiteral("Pag. Documento"), PicComandi);
    gB->addWidget(lblPag, 1, 2);
    CmbPrinter = new QComboBox(PicComandi);
    CmbPrinter->setObjectName(QStringLiteral("CmbPrinter"));
    CmbPrinter->setMinimumContentsLength(24);
    gB->addWidget(CmbPrinter, 0, 3);
    Toolbar2 = new QToolBar(PicComandi);
    Toolbar2->setIconSize(QSize(16, 16));
    a.Prima = azione(QStringLiteral("Prima Pagina"), QStringLiteral("Prima Pagina"),
                     QStyle::SP_MediaSkipBackward);
    a.Precedente = azione(QStringLiteral("Pagina Precedente"), QStringLiteral("Pagina Precedente"),
                          QStyle::SP_MediaSeekBackward);
    a.Successiva = azione(QStringLiteral("Pagina Successiva"), QStringLiteral("Pagina Successiva"),
                          QStyle::SP_MediaSeekForward);
    a.Ultima = azione(QStringLiteral("Ultima Pagina"), QStringLiteral("Ultima Pagina"),
                      QStyle::SP_MediaSkipForward);
    Toolbar2->addActions({a.Prima, a.Precedente});
    // The page field is inserted as a toolbar widget between `Precedente` and `Successiva`, so it
    // reads "first, previous, [page], next, last".
    TxtPag = new QLineEdit(Toolbar2);
    TxtPag->setObjectName(QStringLiteral("TxtPag"));
    TxtPag->setFixedWidth(80);
    TxtPag->setAlignment(Qt::AlignCenter);
    Toolbar2->addWidget(TxtPag);
    Toolbar2->addActions({a.Successiva, a.Ultima});
    // Left-aligned in its cell, so the page toolbar keeps its natural width rather than stretching
    // under the printer list.
    gB->addWidget(Toolbar2, 1, 3, Qt::AlignLeft);
    gB->setColumnStretch(1, 1);
    radice->addWidget(PicComandi);

    // One-second interval. The timer is not started here, and nothing in this file connects its
    // `timeout` signal.
    Timer1 = new QTimer(f);
    Timer1->setInterval(1000);
}

}  // namespace velmora::Ui
