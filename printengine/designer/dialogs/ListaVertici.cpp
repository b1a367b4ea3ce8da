/*
 * Shows a shape's vertices as two parallel lists, X on the left and Y on the right, with their
 * rows kept in step. Selecting a row in one list selects the same row in the other, and scrolling
 * the Y list scrolls the X list. Inserisci, Modifica and Elimina each ask one CoordVert dialog,
 * owned by the group box, for values. On confirmation they change both lists at the same row and
 * emit cambiati. imposta sets the dialog title and the rectangle and circle rules, which cap
 * inserts at four vertices or hide insert and delete.
 */
#include "ListaVertici.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "CoordVert.h"
#include "Prompter.h"

namespace velmora {

ListaVertici::ListaVertici(platform::Prompter* p, QWidget* parent)
    : QGroupBox(parent), prompter(p) {
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSize(8);
    auto* g = new QGridLayout(this);
    for (int i = 0; i < 2; ++i) {
        List1[i] = new QListWidget(this);
        List1[i]->setObjectName(QStringLiteral("List1_%1").arg(i));
        List1[i]->setFont(courier);
        List1[i]->setMinimumWidth(100);
        List1[i]->setMaximumHeight(110);
        g->addWidget(List1[i], 0, i);
    }
    // The lists select together and the X list follows the Y list's scrolling.
    for (int i = 0; i < 2; ++i) {
        connect(List1[i], &QListWidget::currentRowChanged, this, [this, i](int r) {
            QListWidget* altra = List1[1 - i];
            // The check skips a row the other list already has, so the two handlers stop after one
            // round; aggiornaPulsanti runs on each change.
            if (altra->currentRow() != r) altra->setCurrentRow(r);
            aggiornaPulsanti();
        });
    }
    connect(List1[1]->verticalScrollBar(), &QScrollBar::valueChanged, List1[0]->verticalScrollBar(),
            &QScrollBar::setValue);
    Inserisci = new QPushButton(QStringLiteral("Inserisci"), this);
    Modifica = new QPushButton(QStringLiteral("Modifica"), this);
    Elimina = new QPushButton(QStringLiteral("Elimina"), this);
    Inserisci->setObjectName(QStringLiteral("Inserisci"));
    Modifica->setObjectName(QStringLiteral("Modifica"));
    Elimina->setObjectName(QStringLiteral("Elimina"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(Inserisci);
    pulsanti->addWidget(Modifica);
    pulsanti->addWidget(Elimina);
    g->addLayout(pulsanti, 1, 0, 1, 2);
    coord = new CoordVert(prompter, this);
    connect(Inserisci, &QPushButton::clicked, this, [this] { inserisci(); });
    connect(Modifica, &QPushButton::clicked, this, [this] { modifica(); });
    connect(Elimina, &QPushButton::clicked, this, [this] { elimina(); });
    aggiornaPulsanti();
}

void ListaVertici::imposta(const QString& t, bool r, bool c) {
    titolo = t;
    rettangolo = r;
    cerchio = c;
    // A circle keeps a fixed centre row and radius row, so its vertices can only be edited.
    Inserisci->setVisible(!c);
    Elimina->setVisible(!c);
}

void ListaVertici::setVertici(const QStringList& xs, const QStringList& ys) {
    // Both lists are cleared before filling; the caller must pass lists of equal length for the
    // rows to stay aligned.
    for (auto* l : List1) l->clear();
    List1[0]->addItems(xs);
    List1[1]->addItems(ys);
    aggiornaPulsanti();
}

QStringList ListaVertici::xs() const {
    QStringList out;
    for (int i = 0; i < List1[0]->count(); ++i) out << List1[0]->item(i)->text();
    return out;
}

QStringList ListaVertici::ys() const {
    QStringList out;
    for (int i = 0; i < List1[1]->count(); ++i) out << List1[1]->item(i)->text();
    return out;
}

int ListaVertici::selezionata() const {
    // The X list's row stands for both lists, since they are kept on the same row; -1 means none
    // is selected.
    return List1[0]->currentRow();
}

void ListaVertici::seleziona(int riga) {
    List1[0]->setCurrentRow(riga);
    List1[1]->setCurrentRow(riga);
}

void ListaVertici::aggiornaPulsanti() {
    const int r = selezionata();
    Modifica->setEnabled(r >= 0);
    Elimina->setEnabled(r >= 0);
    // Tooltip numbers are 1-based, e.g. with row 2 selected it reads "dopo il N. 3"; inserisci
    // also uses this text as the dialog's frame title.
    Inserisci->setToolTip(r < 0 ? QStringLiteral("Inserisci Vertice Prima del N. 1")
                                : QStringLiteral("Inserisci Vertice dopo il N. ") +
                                      QString::number(r + 1));
}

void ListaVertici::inserisci() {
    // Rectangles are capped at four vertices, and the check runs before the dialog opens.
    if (rettangolo && List1[0]->count() >= 4) {
        prompter->beep();
        prompter->message(QStringLiteral("Impossibile inserire più di 4 vertici"),
                          platform::vbOKOnly | platform::vbExclamation);
        return;
    }
    const int r = selezionata();
    auto v =
        coord->chiedi(titolo, Inserisci->toolTip(), QStringLiteral("Registra"), CoordVert::Vertice);
    if (!v) return;
    // The new vertex goes after the selected row, or first when none is selected.
    const int dove = r < 0 ? 0 : r + 1;
    List1[0]->insertItem(dove, v->first);
    List1[1]->insertItem(dove, v->second);
    seleziona(List1[0]->count() - 1);
    emit cambiati();
}

void ListaVertici::modifica() {
    const int r = selezionata();
    if (r < 0) return;
    CoordVert::Modo modo = CoordVert::Vertice;
    QString cornice = QStringLiteral("Coordinate Vertice N. ") + QString::number(r + 1);
    if (cerchio) {
        // For a circle, row 0 is the centre and any other row is the radius.
        modo = r == 0 ? CoordVert::Centro : CoordVert::Raggio;
        cornice =
            r == 0 ? QStringLiteral("Coordinate Centro Cerchio") : QStringLiteral("Raggio Cerchio");
    }
    auto v = coord->chiedi(titolo, cornice, QStringLiteral("Registra Modifica"), modo,
                           List1[0]->item(r)->text(), List1[1]->item(r)->text());
    if (!v) return;
    List1[0]->item(r)->setText(v->first);
    List1[1]->item(r)->setText(v->second);
    emit cambiati();
}

void ListaVertici::elimina() {
    const int r = selezionata();
    if (r < 0) return;
    auto v =
        coord->chiedi(titolo, QStringLiteral("Coordinate Vertice N. ") + QString::number(r + 1),
                      QStringLiteral("Conferma Elimina"), CoordVert::Elimina,
                      List1[0]->item(r)->text(), List1[1]->item(r)->text());
    if (!v) return;
    // takeItem removes the item and hands ownership back, so it is deleted here; both lists lose
    // the same row.
    delete List1[0]->takeItem(r);
    delete List1[1]->takeItem(r);
    aggiornaPulsanti();
    emit cambiati();
}

}  // namespace velmora
