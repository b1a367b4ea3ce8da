/*
 * Shared widgets and helpers for the designer's property dialogs. Key filters restrict what fields
 * accept and move focus on Return, while small helpers build fields, button rows and the defaults
 * frame, show font samples and ask for colours. Each preview widget stores the values it is given,
 * schedules a repaint and draws in paintEvent. The drawing goes through a device context wrapping
 * a QPainter on the widget: it selects a pen or brush, draws, and restores the old object before
 * deleting the new one.
 */
#include "WidgetDialoghi.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "DeviceContext.h"
#include "DialoghiDesigner.h"
#include "RegoleDialoghi.h"
#include "VbConv.h"

namespace velmora {

namespace {
const QColor CIANO_SCURO(0, 128, 128);  // 8421376

// Dialog styles 1 to 5 map to pen styles 0 to 4; 0 or any out-of-range value gives the null pen,
// which draws nothing.
int stilePenna(int stile) {
    return stile <= 0 || stile > 5 ? gdi::PS_NULL : stile - 1;
}

// Draws through a device context on the widget.
struct Contesto {
    // Usable only inside paintEvent, where a QPainter may open on the widget; dc is declared after
    // painter, so it is destroyed first and never outlives the painter.
    explicit Contesto(QWidget* w) : painter(w) {
        dc.setPainter(&painter);
        gdi::DeviceGeometry g;
        g.width = w->width();
        g.height = w->height();
        dc.setGeometry(g);
    }
    QPainter painter;
    gdi::DeviceContext dc;
};

void linea(gdi::DeviceContext& dc, int x1, int y1, int x2, int y2) {
    const gdi::POINT p[2] = {{x1, y1}, {x2, y2}};
    gdi::Polyline(&dc, p, 2);
}

// Selects a new pen, draws, and puts the old one back.
template <typename F>
void conPenna(gdi::DeviceContext& dc, int stile, int larghezza, uint32_t colore, F disegna) {
    // The old pen goes back before the new one is deleted, so the context never holds a deleted
    // pen.
    gdi::HPEN pen = gdi::CreatePen(stile, larghezza, colore);
    gdi::HGDIOBJ vecchia = gdi::SelectObject(&dc, pen);
    disegna();
    gdi::SelectObject(&dc, vecchia);
    gdi::DeleteObject(pen);
}
}  // namespace

void EvidenziaTesto(QWidget* campo) {
    // Null, disabled fields and fields hidden within their window are skipped.
    if (!campo || !campo->isVisibleTo(campo->window()) || !campo->isEnabled()) return;
    campo->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(campo)) e->selectAll();
    if (auto* e = qobject_cast<QPlainTextEdit*>(campo)) e->selectAll();
}

bool TrovaVoceCombo(const QString& testo, QComboBox* combo) {
    if (!combo) return false;
    const int n = combo->count();
    int trovata = -1;
    // Example: with "Alfa", "Albero", "Beta" and "al", "Albero" at index 1 wins over "Alfa". An
    // empty combo skips the loop; with no match the index becomes -1 and false is returned.
    for (int k = 1; k <= n && trovata < 0; ++k) {
        const int i = k % n;  // entry 0 is tried last
        if (combo->itemText(i).startsWith(testo, Qt::CaseInsensitive)) trovata = i;
    }
    combo->setCurrentIndex(trovata);
    return combo->currentIndex() >= 0;
}

void evidenziaCampo(QWidget* dialogo, const QString& nome) {
    if (nome.isEmpty()) return;
    // The field is found by object name, which is why the dialogs name their widgets.
    EvidenziaTesto(dialogo->findChild<QWidget*>(nome));
}

FiltroTasti::FiltroTasti(QWidget* campo, Modo m, QWidget* succ)
    : QObject(campo), modo(m), successivo(succ) {
    campo->installEventFilter(this);
}

bool FiltroTasti::eventFilter(QObject* obj, QEvent* ev) {
    if (ev->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(ev);
    auto* campo = qobject_cast<QLineEdit*>(obj);
    // Return or Enter jumps to the next widget, except in multi-line editors, where it still
    // breaks the line; a button only receives focus and is not pressed.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && successivo &&
        !qobject_cast<QPlainTextEdit*>(obj)) {
        if (auto* b = qobject_cast<QAbstractButton*>(successivo)) {
            b->setFocus();
        } else {
            EvidenziaTesto(successivo);
        }
        return true;
    }
    const QString t = k->text();
    // Only keys producing a single character are filtered; '|' is refused in every mode.
    if (t.size() != 1) return false;
    const QChar c = t[0];
    QString sostituto;
    switch (modo) {
        case Decimale:
            if (c == QLatin1Char('.')) sostituto = QStringLiteral(",");
            if (c == QLatin1Char('|')) return true;
            break;
        case Intero:
            if (c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('|'))
                return true;
            break;
        case Testo:
            if (c == QLatin1Char('|')) return true;
            if (c == QLatin1Char('\'')) sostituto = QString(QChar(0x2019));
            break;
        case Libero:
            if (c == QLatin1Char('|')) return true;
            break;
    }
    // A replacement is inserted directly and the key is consumed, so the original character never
    // arrives.
    if (!sostituto.isEmpty()) {
        if (campo) {
            campo->insert(sostituto);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(obj)) {
            p->insertPlainText(sostituto);
        }
        return true;
    }
    return false;
}

QGroupBox* cornicePredefiniti(QWidget* parent, QLabel*& testo) {
    auto* cornice = new QGroupBox(QStringLiteral("Impostazioni di Default"), parent);
    testo = new QLabel(cornice);
    testo->setWordWrap(true);
    (new QVBoxLayout(cornice))->addWidget(testo);
    return cornice;
}

void mostraPredefiniti(QLabel* testo, ScopoDialogo scopo, const QString& nuovi) {
    testo->setText(scopo == ScopoDialogo::Predefiniti
                       ? QStringLiteral("I valori scelti valgono per ") + nuovi + QLatin1Char('.')
                       : QStringLiteral("I valori scelti valgono per tutti gli oggetti "
                                        "selezionati; quelli lasciati vuoti o \"Vari\" restano "
                                        "invariati."));
}

int decimiDiMm(const QString& testo) {
    // Example: a value of 1.26 mm gives 13 tenths; text that is not numeric gives 0.
    return vb::IsNumeric(testo) ? int(std::lround(vb::CDbl(testo) * 10)) : 0;
}

QLineEdit* campoDialogo(const char* nome, QWidget* parent, int larghezza) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nome));
    e->setMaximumWidth(larghezza);
    return e;
}

QHBoxLayout* rigaPulsanti(QWidget* dialogo, QPushButton*& conferma, QPushButton*& annulla,
                          const QString& testoConferma, const QString& testoAnnulla,
                          bool predefinito) {
    conferma = new QPushButton(testoConferma, dialogo);
    conferma->setObjectName(QStringLiteral("Command1"));
    // The names Command1 and Command2 let evidenziaCampo find the buttons; the stretch keeps them
    // right-aligned.
    if (predefinito) conferma->setDefault(true);
    annulla = new QPushButton(testoAnnulla, dialogo);
    annulla->setObjectName(QStringLiteral("Command2"));
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    riga->addWidget(conferma);
    riga->addWidget(annulla);
    return riga;
}

QFont fontCampione(const platform::FontChoice& carattere) {
    QFont f(carattere.name);
    // QFont does not take a size of zero or less, so 0.1 points is used in that case.
    f.setPointSizeF(carattere.size > 0 ? carattere.size : 0.1);
    f.setBold(carattere.bold);
    f.setItalic(carattere.italic);
    f.setStrikeOut(carattere.strikeout);
    f.setUnderline(carattere.underline);
    return f;
}

void mostraCampione(QLabel* campione, QLabel* descrizione, const platform::FontChoice& carattere,
                    bool vari) {
    campione->setFont(fontCampione(carattere));
    QPalette pal = campione->palette();
    pal.setColor(QPalette::WindowText, gdi::toQColor(carattere.color));
    campione->setPalette(pal);
    // When the selected objects differ, the description reads "Vari" while the sample still shows
    // carattere.
    descrizione->setText(vari ? QStringLiteral("Tipo Carattere: Vari")
                              : descrizioneCarattere(carattere));
}

void filtriPosizione(QWidget* x, QWidget* y, QWidget* angolo, QWidget* nCar, QWidget* ok) {
    new FiltroTasti(x, FiltroTasti::Decimale, y);
    new FiltroTasti(y, FiltroTasti::Decimale, angolo);
    new FiltroTasti(angolo, FiltroTasti::Intero, nCar);
    new FiltroTasti(nCar, FiltroTasti::Intero, ok);
}

QString nomeStile(int stile) {
    static const char* nomi[] = {"Trasparente", "Linea Continua", "Tratteggiato",
                                 "Punteggiato", "Tratto-Punto",   "Tratto-Punto-Punto"};
    // Out-of-range styles show the nearest name.
    return QString::fromLatin1(nomi[std::clamp(stile, 0, 5)]);
}

StrisciaStile::StrisciaStile(int indice, QWidget* parent) : QWidget(parent), idx(indice) {
    setToolTip(nomeStile(indice));
    setObjectName(QStringLiteral("picture1_%1").arg(indice));
    setMinimumSize(40, 16);
    setCursor(Qt::PointingHandCursor);
}

void StrisciaStile::setScelta(bool s) {
    scelto = s;
    update();
}

void StrisciaStile::paintEvent(QPaintEvent*) {
    Contesto c(this);
    // A chosen strip is filled dark cyan, the others white.
    c.painter.fillRect(rect(), scelto ? CIANO_SCURO : QColor(Qt::white));
    c.painter.setPen(QColor(128, 128, 128));
    c.painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const int y = height() / 2;
    conPenna(c.dc, stilePenna(idx), 1, 0, [&] { linea(c.dc, 4, y, width() - 4, y); });
}

void StrisciaStile::mousePressEvent(QMouseEvent*) {
    emit cliccata(idx);
}

void creaStrisce(QGroupBox* cornice, StrisciaStile* (&strisce)[6], QObject* contesto,
                 const std::function<void(int)>& scelta) {
    auto* g = new QGridLayout(cornice);
    for (int i = 0; i < 6; ++i) {
        strisce[i] = new StrisciaStile(i, cornice);
        // Two rows of three: strip 4 goes to row 1, column 1.
        g->addWidget(strisce[i], i / 3, i % 3);
        // Connected with contesto as receiver, so the callback stops once contesto is destroyed.
        QObject::connect(strisce[i], &StrisciaStile::cliccata, contesto, scelta);
    }
}

void mostraStile(QGroupBox* cornice, StrisciaStile* const (&strisce)[6], int stile, bool vari) {
    // When the selected objects differ, no strip is marked and the title names no style.
    for (auto* p : strisce) p->setScelta(!vari && p->indice() == stile);
    cornice->setTitle(vari ? QStringLiteral("Tratto Contorno:")
                           : QStringLiteral("Tratto Contorno: ") + nomeStile(stile));
}

PulsanteColore::PulsanteColore(const QString& testo, QWidget* parent) : QPushButton(testo, parent) {
    setColore(0);
}

void PulsanteColore::setColore(uint32_t c) {
    // Only the low 24 bits are kept, and the icon shows a 14-pixel swatch of that colour.
    col = c & 0xFFFFFF;
    QPixmap pm(14, 14);
    pm.fill(gdi::toQColor(col));
    setIcon(QIcon(pm));
}

bool chiediColore(platform::Prompter* prompter, PulsanteColore* pulsante, uint32_t& colore,
                  bool& vari) {
    // With no prompter or a cancelled choice, false is returned and colore and vari stay
    // untouched.
    if (!prompter) return false;
    const auto c = prompter->chooseColor(colore);
    if (!c) return false;
    colore = *c;
    vari = false;
    pulsante->setColore(colore);
    return true;
}

void AnteprimaLinea::imposta(uint32_t c, int s, int d) {
    colore = c;
    stile = s;
    decimi = d;
    update();
}

void AnteprimaLinea::paintEvent(QPaintEvent*) {
    Contesto c(this);
    c.painter.fillRect(rect(), Qt::white);
    const int y = height() / 2;
    // The width in tenths is used directly as pixels, never below 1.
    conPenna(c.dc, stilePenna(stile), std::max(1, decimi), colore,
             [&] { linea(c.dc, 10, y, width() - 10, y); });
}

void AnteprimaRighe::imposta(const Dati& d) {
    dati = d;
    update();
}

void AnteprimaRighe::paintEvent(QPaintEvent*) {
    Contesto c(this);
    QPainter& p = c.painter;
    p.fillRect(rect(), Qt::white);
    const double w = width(), h = height();
    // Pixels per mm come from the page height, 297 mm when unset, and the header band takes 90 mm.
    // Example: a 297-pixel box gives k = 1, so 10 rows of 5 mm give y1 = 140 and horizontal lines
    // at 90, 95 … 140, 11 in all.
    const double k = h / (dati.altezzaPagina > 0 ? dati.altezzaPagina : 297.0);
    // The pen width is the tenths divided by 18, at least 1.
    const int spessore = std::max(1, dati.decimi / 18);
    const int stile = stilePenna(dati.stile);
    const double y0 = 90 * k;
    QFont piccolo = font();
    piccolo.setPointSizeF(6);
    p.setFont(piccolo);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 0, w, y0), Qt::AlignCenter, QStringLiteral("Intestazione Documento"));

    // No rows without a positive height and count; never beyond the box.
    const double passo = dati.altezza * k;
    const bool righe = passo > 0 && dati.righe > 0;
    const double y1 = righe ? std::min(y0 + passo * dati.righe, h) : y0;
    ultimeLinee = 0;
    if (righe && dati.verticali) {
        conPenna(c.dc, stile, spessore, dati.colore, [&] {
            for (int i = 0; i < 6; ++i) {
                // Six column lines at 15, 29, 43, 57, 71 and 85 percent of the width.
                const int x = int(std::lround(w * (15 + 14 * i) / 100.0));
                linea(c.dc, x, int(std::lround(y0)), x, int(std::lround(y1)));
            }
        });
    }
    if (righe && dati.orizzontali) {
        conPenna(c.dc, stile, spessore, dati.colore, [&] {
            // Rows closer than a pixel fall on the same pixel rows: draw each once.
            const double salto = passo < 1 ? std::ceil(1 / passo) * passo : passo;
            // The extra pixel keeps the last row line despite floating-point accumulation; the h
            // bound stops lines below the box.
            for (double y = y0; y <= y1 + 1 && y <= h; y += salto) {
                linea(c.dc, int(std::lround(w * 0.15)), int(std::lround(y)),
                      int(std::lround(w * 0.85)), int(std::lround(y)));
                ++ultimeLinee;
            }
        });
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(0, y1, w, std::max(0.0, h - y1)), Qt::AlignCenter,
               QStringLiteral("Fine Documento"));
    conPenna(c.dc, gdi::PS_SOLID, 1, 0, [&] {
        // Page margins at 13% and 87% of the width, always solid black and full height.
        for (double f : {0.13, 0.87}) {
            const int x = int(std::lround(w * f));
            linea(c.dc, x, 0, x, int(h));
        }
    });
    QFont grassetto = piccolo;
    grassetto.setBold(true);
    p.setFont(grassetto);
    p.setPen(Qt::black);
    // With no rows y1 equals y0, so the body title gets a zero-height rectangle.
    p.drawText(QRectF(0, y0, w, y1 - y0), Qt::AlignCenter, QStringLiteral("CORPO DOCUMENTO"));
}

void AnteprimaSuperficie::imposta(const Dati& d) {
    dati = d;
    update();
}

void AnteprimaSuperficie::paintEvent(QPaintEvent*) {
    Contesto c(this);
    c.painter.fillRect(rect(), Qt::white);
    gdi::HBRUSH pennello = nullptr;
    // Fill codes: 0 to 5 are hatch styles, 6 is solid, 8 is the picture pattern when an image is
    // set; any other code, or 8 without an image, falls back to a hollow brush, so only the
    // outline shows.
    if (dati.campitura >= 0 && dati.campitura <= 5)
        pennello = gdi::CreateHatchBrush(dati.campitura, dati.coloreCampitura);
    else if (dati.campitura == 6)
        pennello = gdi::CreateSolidBrush(dati.coloreCampitura);
    else if (dati.campitura == 8 && dati.immagine)
        pennello = gdi::CreatePatternBrush(dati.immagine);
    if (!pennello) pennello = gdi::CreateHollowBrush();
    gdi::HGDIOBJ vecchio = gdi::SelectObject(&c.dc, pennello);
    const int w = width(), h = height();
    // The pen width is half the tenths, at least 1.
    conPenna(c.dc, stilePenna(dati.stile), std::max(1, dati.decimi / 2), dati.colore, [&] {
        if (dati.cerchio) {
            // The circle fits the shorter side with an 8-pixel margin; the rectangle spans the
            // middle two thirds of the width and three fifths of the height.
            const int r = std::min(w, h) / 2 - 8;
            gdi::Ellipse(&c.dc, w / 2 - r, h / 2 - r, w / 2 + r, h / 2 + r);
        } else {
            const gdi::POINT p[] = {
                {w / 6, h / 5}, {w * 5 / 6, h / 5}, {w * 5 / 6, h * 4 / 5}, {w / 6, h * 4 / 5}};
            gdi::Polygon(&c.dc, p, 4);
        }
    });
    // The old brush goes back before the new one is deleted.
    gdi::SelectObject(&c.dc, vecchio);
    gdi::DeleteObject(pennello);
}

}  // namespace velmora
