/*
 * Builds the vertex entry dialog once so callers can reuse it. chiedi relabels and refills the two
 * fields for the requested mode, runs the modal loop, and returns whatever registra stored before
 * accepting. registra checks that the fields are numeric, rejects a radius not above zero, and
 * formats accepted values with voceVertice. Elimina skips the checks and hands the shown text
 * back, and closing with Esci leaves the result empty.
 */
#include "CoordVert.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Prompter.h"
#include "RegoleDialoghi.h"
#include "VbConv.h"
#include "WidgetDialoghi.h"

namespace velmora {

CoordVert::CoordVert(platform::Prompter* p, QWidget* parent) : QDialog(parent), prompter(p) {
    setObjectName(QStringLiteral("CoordVert"));
    setWindowTitle(QStringLiteral("Coordinate Vertice"));
    Frame1 = new QGroupBox(this);
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(Frame1);
    Text2->setObjectName(QStringLiteral("Text2"));
    etichettaX = new QLabel(QStringLiteral("X ="), Frame1);
    etichettaY = new QLabel(QStringLiteral("Y ="), Frame1);
    auto* g = new QGridLayout(Frame1);
    g->addWidget(etichettaX, 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(etichettaY, 1, 0);
    g->addWidget(Text2, 1, 1);
    auto* pulsanti = rigaPulsanti(this, Command1, Command2, QStringLiteral("Registra"),
                                  QStringLiteral("Esci"), false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Frame1);
    l->addLayout(pulsanti);
    new FiltroTasti(Text1, FiltroTasti::Decimale, Text2);
    new FiltroTasti(Text2, FiltroTasti::Decimale, Command1);
    connect(Command1, &QPushButton::clicked, this, [this] { registra(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(300);
}

// A function-local static shared by all instances, empty unless a test installs a hook.
std::function<void(CoordVert&)>& CoordVert::quandoAperto() {
    static std::function<void(CoordVert&)> f;
    return f;
}

std::optional<std::pair<QString, QString>> CoordVert::chiedi(const QString& caption,
                                                             const QString& cornice,
                                                             const QString& pulsante, Modo m,
                                                             const QString& x, const QString& y) {
    modo = m;
    // Reset so that a cancelled run returns nothing rather than the previous answer.
    risultato.reset();
    setWindowTitle(caption);
    Frame1->setTitle(cornice);
    Command1->setText(pulsante);
    Text1->setText(vb::Trim(x));
    Text2->setText(vb::Trim(y));
    etichettaX->setText(m == Centro ? QStringLiteral("Xc =") : QStringLiteral("X ="));
    etichettaY->setText(m == Centro   ? QStringLiteral("Yc =")
                        : m == Raggio ? QStringLiteral("R =")
                                      : QStringLiteral("Y ="));
    // Radius mode hides the whole X row.
    etichettaX->setVisible(m != Raggio);
    Text1->setVisible(m != Raggio);
    Text1->setReadOnly(m == Elimina);
    Text2->setReadOnly(m == Elimina);
    // In radius mode the hidden X field holds Raggio= whatever x was passed.
    if (m == Raggio) Text1->setText(QStringLiteral("Raggio="));
    EvidenziaTesto(m == Raggio ? Text2 : Text1);
    // With a test hook, the window is shown, the hook drives it, then the window is hidden; exec
    // is skipped, so the result is whatever the hook made registra store.
    if (auto& f = quandoAperto()) {
        show();
        f(*this);
        hide();
    } else {
        exec();
    }
    return risultato;
}

void CoordVert::registra() {
    // Deletion only confirms, so the texts go back unchecked.
    if (modo == Elimina) {
        risultato = std::make_pair(Text1->text(), Text2->text());
        accept();
        return;
    }
    const bool conX = modo != Raggio;
    QLineEdit* errato = nullptr;
    // X is checked first, so when both fields are bad, the X field is the one highlighted.
    if (conX && !vb::IsNumeric(Text1->text()))
        errato = Text1;
    else if (!vb::IsNumeric(Text2->text()))
        errato = Text2;
    if (errato) {
        prompter->beep();
        prompter->message(QStringLiteral("Inserire coordinate con formato numerico corretto"),
                          platform::vbOKOnly | platform::vbExclamation);
        EvidenziaTesto(errato);
        return;
    }
    const double yv = vb::CDbl(Text2->text());
    // Only the radius must be positive; a vertex Y of 0 or below is accepted.
    if (modo == Raggio && yv <= 0) {
        prompter->beep();
        prompter->message(QStringLiteral("Inserire valore Raggio > 0"),
                          platform::vbOKOnly | platform::vbExclamation);
        EvidenziaTesto(Text2);
        return;
    }
    // In radius mode the X entry is the literal Raggio=, and only the radius is formatted by
    // voceVertice.
    const QString xs = conX ? voceVertice(vb::CDbl(Text1->text())) : QStringLiteral("Raggio=");
    risultato = std::make_pair(xs, voceVertice(yv));
    accept();
}

}  // namespace velmora
