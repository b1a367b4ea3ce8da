/*
 * Binds a GestoreStrumenti to a DesignerHost window. The constructor builds the drawing, edit,
 * selection-mode, aid, Delete and file actions, lays a SovrapposizionePagina over the page picture
 * and installs one application-wide event filter; tasto and mouse turn Enter, Esc and the page's
 * pointer into calls on the manager. After each such call aggiorna copies the manager's command
 * row and coordinate texts into the host's controls, and aggiornaAiuti mirrors the aid flags onto
 * the checkable actions and the Step, Grid and Orto labels. Contesto hands the manager the job,
 * the prompter, the page width and the wait pointer from the host; iconaStrumento paints the tool
 * icons at run time.
 */
#include "Disegnatore.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QTimer>

#include "GestoreStrumenti.h"
#include "SovrapposizionePagina.h"
#include "Strumento.h"
#include "clsModStampa.h"

namespace velmora::designer {

// The manager's surroundings, taken from the host.
class Disegnatore::Contesto final : public ContestoStrumenti {
public:
    explicit Contesto(DesignerHost& h) : host(h) {}
    // Pops every wait still open, so a designer destroyed in the middle of a wait does not leave
    // the application's pointer busy.
    ~Contesto() override {
        while (attese > 0) attesa(false);
    }
    // Null while the host window is bound to no job.
    clsModStampa* motore() override { return host.lavoro(); }
    platform::Prompter& prompter() override { return host.prompter(); }
    void VisualizzaPagina() override { host.VisualizzaPagina(); }
    void paginaDisegnata() override {
        if (QWidget* w = host.paginaWidget()) w->update();
    }
    // Page picture width in screen millimetres: 800 px at 4 px per mm gives 200; 0 without a
    // widget or with a scale not above 0.
    double larghezzaPaginaMm() const override {
        const QWidget* w = host.paginaWidget();
        const double px = host.pixelPerMm();
        return w && px > 0 ? w->width() / px : 0;
    }
    // Nested waits restore the pointer once, when the outermost ends.
    void attesa(bool on) override {
        if (on) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            ++attese;
        } else if (attese > 0) {
            QApplication::restoreOverrideCursor();
            --attese;
        }
    }

private:
    DesignerHost& host;
    int attese = 0;
};

// The manager works through the context by reference, so the context must outlive it.
Disegnatore::Disegnatore(DesignerHost& h, QObject* parent)
    : QObject(parent),
      host(h),
      contesto(std::make_unique<Contesto>(h)),
      gest(std::make_unique<GestoreStrumenti>(*contesto)) {
    // Neither the aid actions nor the clicks on the aid labels call aggiornaAiuti themselves; the
    // refresh of the checks and label colours is left to this callback.
    gest->aiutiCambiati = [this] { aggiornaAiuti(); };
    costruisciAzioni();
    // Without a page picture overlay stays null; every later use of it checks for that.
    if (QWidget* pagina = host.paginaWidget()) {
        // Parented to the page widget, so Qt deletes it with the page; the scale is passed as a
        // function and read at each use, not once.
        overlay = new SovrapposizionePagina(pagina, gest->riscontro,
                                            [this] { return host.pixelPerMm(); });
        // Moves arrive with no button held, so the cross can follow the pointer.
        pagina->setMouseTracking(true);
        // No context menu opens on the page; the right button reaches mouse as a press for the
        // manager.
        pagina->setContextMenuPolicy(Qt::PreventContextMenu);
        // The system pointer stays hidden over the page; mouse switches it to a closed hand during
        // a drag and back afterwards.
        pagina->setCursor(Qt::BlankCursor);
    }
    // One filter for the application: Enter and Esc for the whole window whatever
    // control has the focus, the page's pointer, clicks on the aid labels.
    qApp->installEventFilter(this);
    // Initial state: the first prompt line, then the aid actions and labels, then the command row
    // and coordinates.
    gest->scrivilabel1();
    aggiornaAiuti();
    aggiorna();
}

Disegnatore::~Disegnatore() {
    // Paired with the install in the constructor, so the application stops routing its events
    // here.
    qApp->removeEventFilter(this);
}

QWidget* Disegnatore::sovrapposizione() const {
    return overlay;
}

// The object name is the key, which riempiMenuEdita compares to pick actions out; an empty tooltip
// leaves Qt's default, the action text.
QAction* Disegnatore::nuovaAzione(const QString& chiave, const QString& testo,
                                  const QString& tooltip) {
    auto* a = new QAction(testo, this);
    a->setObjectName(chiave);
    if (!tooltip.isEmpty()) a->setToolTip(tooltip);
    azioni.insert(chiave, a);
    return a;
}

void Disegnatore::costruisciAzioni() {
    // These names serve both as the tool names handed to the manager and as the keys of
    // iconaStrumento.
    const QStringList strumenti = {
        QStringLiteral("Linea"),      QStringLiteral("Cerchio"),      QStringLiteral("Arco"),
        QStringLiteral("Testo"),      QStringLiteral("Testo Esteso"), QStringLiteral("Polilinea"),
        QStringLiteral("Superficie"), QStringLiteral("Rettangolo"),   QStringLiteral("Immagine")};
    for (const QString& s : strumenti) {
        QAction* a = nuovaAzione(QStringLiteral("disegna.") + s, s, s);
        a->setIcon(iconaStrumento(s));
        // Each action captures its own name; the manager starts that tool and the row is
        // refreshed.
        connect(a, &QAction::triggered, this, [this, s] {
            gest->avviaDisegno(s);
            aggiorna();
        });
        disegno << a;
    }
    const QStringList modifiche = {QStringLiteral("Cancella"),
                                   QStringLiteral("Sposta"),
                                   QStringLiteral("Copia"),
                                   QStringLiteral("Ruota"),
                                   QStringLiteral("Specchio"),
                                   QStringLiteral("Stira"),
                                   QStringLiteral("Proprietà Oggetto"),
                                   QStringLiteral("Distanza-Angolo")};
    // Shared by the edit buttons and the edit menu's own measure entry, so both behave alike.
    auto avviaModifica = [this](const QString& s) {
        if (s == QLatin1String("Distanza-Angolo")) {
            // Started like an edit: a command in progress is cancelled first.
            if (gest->attivo()) gest->annullacomandoDis();
            gest->avviaDisegno(s);
        } else {
            gest->avviaModifica(s);
        }
        aggiorna();
    };
    for (const QString& s : modifiche) {
        QAction* a = nuovaAzione(QStringLiteral("edita.") + s, s, s);
        a->setIcon(iconaStrumento(s));
        connect(a, &QAction::triggered, this, [avviaModifica, s] { avviaModifica(s); });
        modifica << a;
    }
    // The edit menu's own "Distanza-Angolo" starts the measure as the button does.
    distanzaDaMenu =
        nuovaAzione(QStringLiteral("menu.Distanza-Angolo"), QStringLiteral("Distanza-Angolo"));
    connect(distanzaDaMenu, &QAction::triggered, this,
            [avviaModifica] { avviaModifica(QStringLiteral("Distanza-Angolo")); });

    // Exclusive: checking one mode unchecks the other two; the keys are the three values
    // FiltroSelezione accepts.
    gruppoSelezione = new QActionGroup(this);
    gruppoSelezione->setExclusive(true);
    const std::pair<QString, QString> modi[] = {
        {QStringLiteral("Ogget"), QStringLiteral("Seleziona Oggetto")},
        {QStringLiteral("Fines"), QStringLiteral("Seleziona Finestra")},
        {QStringLiteral("Inters"), QStringLiteral("Seleziona Intersezione")}};
    for (const auto& [filtro, testo] : modi) {
        QAction* a = nuovaAzione(QStringLiteral("selezione.") + filtro, testo);
        a->setCheckable(true);
        gruppoSelezione->addAction(a);
        selezione.insert(filtro, a);
        connect(a, &QAction::triggered, this, [this, f = filtro] {
            gest->impostaFiltro(f);
            aggiorna();
        });
    }

    QWidget* w = host.finestra();
    // The action is added to the host window so its key works whatever control there has the
    // focus; with no window it only gets the key.
    auto conTasto = [&](QAction* a, const QKeySequence& k) {
        a->setShortcut(k);
        a->setShortcutContext(Qt::WindowShortcut);
        if (w) w->addAction(a);
    };
    aiutoStep = nuovaAzione(QStringLiteral("aiuti.Step"), QStringLiteral("Step"));
    aiutoGriglia = nuovaAzione(QStringLiteral("aiuti.Griglia"), QStringLiteral("Griglia"));
    aiutoOrto = nuovaAzione(QStringLiteral("aiuti.Orto"), QStringLiteral("Orto"));
    for (QAction* a : {aiutoStep, aiutoGriglia, aiutoOrto}) a->setCheckable(true);
    conTasto(aiutoStep, QKeySequence(Qt::Key_F6));
    conTasto(aiutoGriglia, QKeySequence(Qt::Key_F7));
    conTasto(aiutoOrto, QKeySequence(Qt::Key_F8));
    connect(aiutoStep, &QAction::triggered, this, [this] { gest->cambiaStep(); });
    connect(aiutoGriglia, &QAction::triggered, this, [this] { gest->cambiaGrid(); });
    connect(aiutoOrto, &QAction::triggered, this, [this] { gest->cambiaOrto(); });
    aiutoPasso = nuovaAzione(QStringLiteral("aiuti.Passo"), QStringLiteral("Passo Grid/Step"));
    connect(aiutoPasso, &QAction::triggered, this, [this] {
        gest->chiediPasso();
        aggiorna();
    });

    tastoCanc = nuovaAzione(QStringLiteral("tasto.Canc"), QStringLiteral("Cancella"));
    conTasto(tastoCanc, QKeySequence(QKeySequence::Delete));
    // Delete either deletes the current selection or starts Cancella, as cancellaSelezione
    // decides.
    connect(tastoCanc, &QAction::triggered, this, [this] { cancellaSelezione(); });
    const std::pair<QString, QKeySequence> file[] = {
        {QStringLiteral("Nuovo"), QKeySequence(QKeySequence::New)},
        {QStringLiteral("Apri"), QKeySequence(QKeySequence::Open)},
        {QStringLiteral("Salva"), QKeySequence(QKeySequence::Save)}};
    for (const auto& [k, seq] : file) {
        QAction* a = nuovaAzione(QStringLiteral("file.") + k, k);
        conTasto(a, seq);
        // The running command is cancelled and the row refreshed before the host receives the key.
        connect(a, &QAction::triggered, this, [this, k = k] {
            annullaComando();
            host.comandoFile(k);
        });
    }
}

// A null menu is ignored. The measure button is left out in favour of distanzaDaMenu, and the
// menu's own action is recorded in voceMenu so abilita can grey the whole menu at once.
void Disegnatore::riempiMenuEdita(QMenu* menu) {
    if (!menu) return;
    for (QAction* a : modifica)
        if (a->objectName() != QLatin1String("edita.Distanza-Angolo")) menu->addAction(a);
    menu->addAction(distanzaDaMenu);
    menu->addSeparator();
    QMenu* sel = menu->addMenu(QStringLiteral("Imposta Selezione"));
    for (QAction* a : gruppoSelezione->actions()) sel->addAction(a);
    menu->addSeparator();
    for (QAction* a : {aiutoStep, aiutoGriglia, aiutoOrto, aiutoPasso}) menu->addAction(a);
    voceMenu << menu->menuAction();
}

// Selection modes, the aid actions themselves and the file keys stay enabled; disabling also
// cancels any running command so none is left half done.
void Disegnatore::abilita(bool pagine) {
    for (QAction* a : disegno) a->setEnabled(pagine);
    for (QAction* a : modifica) a->setEnabled(pagine);
    for (QAction* a : voceMenu) a->setEnabled(pagine);
    distanzaDaMenu->setEnabled(pagine);
    tastoCanc->setEnabled(pagine);
    if (!pagine) annullaComando();
}

// Cancels only when a command is active; the controls are refreshed either way.
void Disegnatore::annullaComando() {
    if (gest->attivo()) gest->annullacomandoDis();
    aggiorna();
}

const AiutiDisegno& Disegnatore::aiuti() const {
    return gest->aiuti();
}

void Disegnatore::impostaAiuti(const AiutiDisegno& a) {
    AiutiDisegno& v = gest->aiuti();
    v = a;
    // Stored values out of range: the step at least 1, the flags 0 or 1, a known mode.
    if (!(v.PassoGridStep >= 1)) v.PassoGridStep = 1;
    // Any value other than 1 becomes 0, so -1 reads as off.
    for (int16_t* f : {&v.StepAttivo, &v.GridAttivo, &v.OrtoAttivo}) *f = *f == 1 ? 1 : 0;
    if (v.FiltroSelezione != QLatin1String("Ogget") && v.FiltroSelezione != QLatin1String("Fines"))
        v.FiltroSelezione = QStringLiteral("Inters");
    aggiornaAiuti();
}

void Disegnatore::paginaRidisegnata() {
    // Run on the page's Resize and Show: the overlay is stretched over the whole page widget and
    // raised above its other children.
    if (overlay) {
        overlay->setGeometry(overlay->parentWidget()->rect());
        overlay->raise();
        overlay->update();
    }
}

void Disegnatore::aggiornaAiuti() {
    const AiutiDisegno& a = gest->aiuti();
    aiutoPasso->setText(aiuti::testoMenuPasso(a));
    aiutoStep->setChecked(a.StepAttivo == 1);
    aiutoGriglia->setChecked(a.GridAttivo == 1);
    aiutoOrto->setChecked(a.OrtoAttivo == 1);
    // An unknown filter finds no action and leaves the checks as they were.
    if (QAction* s = selezione.value(a.FiltroSelezione)) s->setChecked(true);
    const ControlliDesigner c = host.controlliDesigner();
    // On gives a pale yellow background, off white; the colour is set through both palette and
    // style sheet, with the tooltip built by aiuti.
    auto stile = [](QLabel* l, bool on, const QString& tooltip) {
        if (!l) return;
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, on ? QColor(255, 255, 192) : QColor(Qt::white));
        l->setPalette(p);
        l->setStyleSheet(on ? QStringLiteral("background-color: rgb(255,255,192);")
                            : QStringLiteral("background-color: white;"));
        l->setToolTip(tooltip);
    };
    stile(c.Label8, a.StepAttivo == 1, aiuti::tooltipPasso(a.StepAttivo == 1, a.PassoGridStep));
    stile(c.Label9, a.GridAttivo == 1, aiuti::tooltipPasso(a.GridAttivo == 1, a.PassoGridStep));
    stile(c.Label10, a.OrtoAttivo == 1, aiuti::tooltipOrto(a.OrtoAttivo == 1));
}

void Disegnatore::aggiorna() {
    const ControlliDesigner c = host.controlliDesigner();
    const RigaComandi& r = gest->riga;
    if (c.Label1) c.Label1->setText(r.Label1);
    if (c.Label2) c.Label2->setText(r.Label2);
    auto campo = [](QLineEdit* e, const CampoRiga& v) {
        if (!e) return;
        // Text is set only on change, because setText moves the cursor to the end and clears undo
        // in a field the user may be typing in.
        if (e->text() != v.testo) e->setText(v.testo);
        // blu marks a field shown but read-only with blue text; a field neither enabled nor blu is
        // disabled on a grey base.
        e->setEnabled(v.abilitato || v.blu);
        e->setReadOnly(v.blu);
        QPalette p = e->palette();
        p.setColor(QPalette::Base,
                   v.abilitato || v.blu ? QColor(Qt::white) : QColor(224, 224, 224));
        p.setColor(QPalette::Text, v.blu ? QColor(0, 0, 255) : QColor(Qt::black));
        e->setPalette(p);
    };
    campo(c.Text1, r.Text1);
    campo(c.Text2, r.Text2);
    const BarraCoordinate& k = gest->coordinate;
    const std::pair<QLineEdit*, const QString*> coord[] = {{c.Text3, &k.Text3},
                                                           {c.Text4, &k.Text4},
                                                           {c.Text5, &k.Text5},
                                                           {c.Text6, &k.Text6},
                                                           {c.Text7, &k.Text7}};
    // The coordinate panel is only written here: texts are copied, enabled and read-only states
    // are left alone.
    for (const auto& [e, t] : coord)
        if (e && e->text() != *t) e->setText(*t);
    if (overlay) overlay->update();
}

void Disegnatore::cancellaSelezione() {
    // With objects selected by an edit, Delete deletes them; otherwise it starts "Cancella".
    const QString nome = gest->nomeComando();
    // All four must hold: an edit command running, in phase 0, with objects already picked. The
    // command is then renamed, its tool swapped for Cancella and run at once.
    if (gest->attivo() && eModifica(nome) && gest->FaseComando == 0 &&
        gest->NumOggettiSelezionati() > 0) {
        gest->ComandoCorrente().testo = QStringLiteral("Cancella");
        gest->sostituisciStrumento(QStringLiteral("Cancella"));
        gest->eseguicomandoDis();
    } else {
        // Otherwise Cancella starts as if its button had been pressed.
        gest->avviaModifica(QStringLiteral("Cancella"));
    }
    aggiorna();
}

bool Disegnatore::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type t = e->type();
    // Key presses from any object are tested first, so keys on the page widget also go to tasto.
    if (t == QEvent::KeyPress) return tasto(o, e);
    // Every other event of the page widget belongs to mouse, which decides whether it is consumed.
    if (o == host.paginaWidget()) return mouse(e);
    if (t == QEvent::MouseButtonRelease) {
        const ControlliDesigner c = host.controlliDesigner();
        // Releases on the three aid labels switch the matching aid and are consumed.
        if (o == c.Label8 || o == c.Label9 || o == c.Label10) {
            if (o == c.Label8)
                gest->cambiaStep();
            else if (o == c.Label9)
                gest->cambiaGrid();
            else
                gest->cambiaOrto();
            aggiorna();
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

bool Disegnatore::tasto(QObject* o, QEvent* e) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool esc = k->key() == Qt::Key_Escape;
    const bool invio = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Only Esc and Enter are handled; every other key passes on.
    if (!esc && !invio) return false;
    auto* w = qobject_cast<QWidget*>(o);
    // Keys from other windows, such as dialogs, are left alone.
    if (!w || !host.finestra() || w->window() != host.finestra()) return false;
    // An Enter handed on below comes back here as Qt passes it up to the field's parents; it is
    // consumed there so invio does not run twice for one key.
    if (e == lasciato && campoLasciato && w->isAncestorOf(campoLasciato)) return true;
    if (esc) {
        gest->esc();
        aggiorna();
        return true;  // Esc never closes the window
    }
    gest->invio();
    aggiorna();
    // Fields of the window other than the prompt row still see their Enter.
    const ControlliDesigner c = host.controlliDesigner();
    auto* campo = qobject_cast<QLineEdit*>(w);
    if (campo && campo != c.Text1 && campo != c.Text2) {
        // The mark lasts until the event loop next turns, by which time the event's propagation is
        // over.
        lasciato = e;
        campoLasciato = campo;
        QTimer::singleShot(0, this, [this] { lasciato = nullptr; });
        return false;
    }
    return true;
}

bool Disegnatore::mouse(QEvent* e) {
    const QEvent::Type t = e->type();
    // Pixel positions become screen millimetres: 200 px at 4 px per mm gives 50. With no usable
    // scale every event passes through untouched.
    const double pxMm = host.pixelPerMm();
    if (pxMm <= 0) return false;
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(e);
            const double x = m->position().x() / pxMm, y = m->position().y() / pxMm;
            // With no command running, the left button drags the page; the cross is hidden only if
            // the host really started a drag.
            if (m->button() == Qt::LeftButton && !gest->attivo()) {
                host.iniziaTrascina(x, y);
                if (host.trascinaInCorso()) {
                    gest->nascondiCroce();
                    host.paginaWidget()->setCursor(Qt::ClosedHandCursor);
                }
            } else {
                // A double click counts as one more press; any other button, or any button during
                // a command, goes to the manager.
                gest->premuto(x, y,
                              m->button() == Qt::LeftButton ? GestoreStrumenti::Pulsante::Sinistro
                                                            : GestoreStrumenti::Pulsante::Altro);
            }
            aggiorna();
            return true;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            const double x = m->position().x() / pxMm, y = m->position().y() / pxMm;
            // During a drag, moves go only to the host; the manager and the row are not touched.
            if (host.trascinaInCorso()) {
                host.trascina(x, y);
                return true;
            }
            gest->mousesposta(x, y);
            aggiorna();
            return true;
        }
        case QEvent::MouseButtonRelease:
            // Release only ends a drag; the manager never receives a release.
            if (host.trascinaInCorso()) {
                host.fineTrascina();
                host.paginaWidget()->setCursor(Qt::BlankCursor);
            }
            return true;
        // Consumed, so no menu opens on the page.
        case QEvent::ContextMenu:
            return true;
        case QEvent::Leave:
            // Not consumed: the cross is hidden and the overlay repainted.
            gest->nascondiCroce();
            if (overlay) overlay->update();
            return false;
        case QEvent::Resize:
        case QEvent::Show:
            paginaRidisegnata();
            return false;
        default:
            return false;
    }
}

// --- Icons --------------------------------------------------------------------------------

QIcon iconaStrumento(const QString& nome) {
    // A 40×40 transparent pixmap; a name with no drawing of its own falls through to its first
    // letter.
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor inchiostro(30, 30, 30);
    p.setPen(QPen(inchiostro, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Line from a to b with two 8 px strokes at b, 30° either side of the direction back towards
    // a.
    auto freccia = [&](QPointF a, QPointF b) {
        p.drawLine(a, b);
        const QLineF l(b, a);
        QLineF a1 = l;
        a1.setLength(8);
        a1.setAngle(l.angle() + 30);
        QLineF a2 = l;
        a2.setLength(8);
        a2.setAngle(l.angle() - 30);
        p.drawLine(a1);
        p.drawLine(a2);
    };
    auto testo = [&](const QString& t, const QRectF& r, int px) {
        QFont f(QStringLiteral("Liberation Serif"));
        f.setPixelSize(px);
        f.setBold(true);
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, t);
    };
    if (nome == QLatin1String("Linea")) {
        p.drawLine(QPointF(6, 34), QPointF(34, 6));
    } else if (nome == QLatin1String("Cerchio")) {
        p.drawEllipse(QRectF(6, 6, 28, 28));
    } else if (nome == QLatin1String("Arco")) {
        // Qt arc angles are in sixteenths of a degree: 0 to 180×16 draws the upper half.
        p.drawArc(QRectF(6, 8, 28, 28), 0, 180 * 16);
    } else if (nome == QLatin1String("Testo")) {
        testo(QStringLiteral("T"), QRectF(0, 0, 40, 40), 32);
    } else if (nome == QLatin1String("Testo Esteso")) {
        testo(QStringLiteral("T"), QRectF(0, 0, 22, 22), 20);
        p.setPen(QPen(inchiostro, 2.5));
        for (int y : {26, 32}) p.drawLine(QPointF(4, y), QPointF(36, y));
        p.drawLine(QPointF(22, 14), QPointF(36, 14));
        p.drawLine(QPointF(22, 20), QPointF(36, 20));
    } else if (nome == QLatin1String("Polilinea")) {
        p.drawPolyline(QPolygonF({{4, 32}, {14, 10}, {24, 26}, {36, 8}}));
    } else if (nome == QLatin1String("Superficie")) {
        p.setBrush(QBrush(QColor(60, 110, 200), Qt::BDiagPattern));
        p.drawPolygon(QPolygonF({{6, 32}, {14, 8}, {34, 14}, {30, 34}}));
    } else if (nome == QLatin1String("Rettangolo")) {
        p.drawRect(QRectF(6, 10, 28, 20));
    } else if (nome == QLatin1String("Immagine")) {
        p.drawRect(QRectF(5, 8, 30, 24));
        p.setPen(QPen(inchiostro, 2));
        p.drawPolyline(QPolygonF({{7, 30}, {16, 18}, {22, 26}, {27, 20}, {33, 30}}));
        p.drawEllipse(QPointF(14, 14), 2.5, 2.5);
    } else if (nome == QLatin1String("Cancella")) {
        p.setPen(QPen(QColor(200, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 9), QPointF(31, 31));
        p.drawLine(QPointF(31, 9), QPointF(9, 31));
    } else if (nome == QLatin1String("Sposta")) {
        p.setPen(QPen(inchiostro, 2.5, Qt::SolidLine, Qt::RoundCap));
        freccia(QPointF(20, 20), QPointF(20, 4));
        freccia(QPointF(20, 20), QPointF(20, 36));
        freccia(QPointF(20, 20), QPointF(4, 20));
        freccia(QPointF(20, 20), QPointF(36, 20));
    } else if (nome == QLatin1String("Copia")) {
        p.setPen(QPen(inchiostro, 2.5));
        p.drawRect(QRectF(5, 5, 20, 20));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(15, 15, 20, 20));
    } else if (nome == QLatin1String("Ruota")) {
        p.setPen(QPen(inchiostro, 3, Qt::SolidLine, Qt::RoundCap));
        // Starts at 90°, the top of the circle at (20, 7), and runs 270°; the arrowhead is drawn
        // at that start point.
        p.drawArc(QRectF(7, 7, 26, 26), 90 * 16, 270 * 16);
        p.drawLine(QPointF(20, 7), QPointF(27, 2));
        p.drawLine(QPointF(20, 7), QPointF(27, 12));
    } else if (nome == QLatin1String("Specchio")) {
        p.setPen(QPen(inchiostro, 2, Qt::DashLine));
        p.drawLine(QPointF(20, 2), QPointF(20, 38));
        p.setPen(QPen(inchiostro, 2.5));
        p.setBrush(QColor(60, 110, 200));
        p.drawPolygon(QPolygonF({{16, 8}, {16, 32}, {4, 32}}));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(QPolygonF({{24, 8}, {24, 32}, {36, 32}}));
    } else if (nome == QLatin1String("Stira")) {
        p.setPen(QPen(inchiostro, 2.5));
        p.drawPolygon(QPolygonF({{4, 12}, {18, 12}, {34, 34}, {4, 28}}));
        p.setPen(QPen(QColor(60, 110, 200), 2.5, Qt::SolidLine, Qt::RoundCap));
        freccia(QPointF(20, 14), QPointF(34, 4));
    } else if (nome == QStringLiteral("Proprietà Oggetto")) {
        p.setPen(QPen(inchiostro, 2.5));
        p.drawRect(QRectF(6, 4, 24, 32));
        p.setPen(QPen(inchiostro, 2));
        for (int y : {12, 19, 26}) p.drawLine(QPointF(10, y), QPointF(26, y));
        p.setPen(QPen(QColor(200, 120, 20), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22, 36), QPointF(37, 18));
    } else if (nome == QLatin1String("Distanza-Angolo")) {
        p.setPen(QPen(inchiostro, 2.5, Qt::SolidLine, Qt::RoundCap));
        freccia(QPointF(20, 30), QPointF(36, 30));
        freccia(QPointF(20, 30), QPointF(4, 30));
        p.drawLine(QPointF(4, 30), QPointF(30, 6));
        // The square (-8, 18, 24, 24) is centred on (4, 30), the line's start; the line rises 24
        // over 26, about 42.7°, so the 42° arc marks its angle.
        p.drawArc(QRectF(-8, 18, 24, 24), 0, 42 * 16);
    } else {
        testo(nome.left(1), QRectF(0, 0, 40, 40), 26);
    }
    return QIcon(pm);
}

}  // namespace velmora::designer
