#pragma once

// What the designer asks of the window that hosts it: the job and the page it
// shows, the page picture on screen and its scale, the prompt row and the
// coordinate panel, the page drag, the redraw of the page, the prompter and the
// file commands. The preview window implements it; tests use a plain widget.

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace platform {
class Prompter;
}

namespace velmora {

class clsModStampa;

namespace designer {

// The host's controls the designer writes to; any of them may be null (not shown).
struct ControlliDesigner {
    QLabel* Label1 = nullptr;  // prompt lines of the command row
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;  // coordinate panel: x, y, dx, dy, length
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLabel* Label8 = nullptr;  // aid toggles: Step, Grid, Orto (clicks switch them)
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
};

class DesignerHost {
public:
    virtual ~DesignerHost() = default;

    // The job shown; null when the window is bound to none. Its JobState gives
    // nPagCorr, FattoreScala and the default attributes of new objects.
    virtual clsModStampa* lavoro() = 0;
    // The window: Enter and Esc are caught for all of it, shortcuts live on it.
    virtual QWidget* finestra() = 0;
    // The page picture on screen. Its top-left pixel is the page's top-left
    // corner; the designer puts its overlay over it and filters its events.
    virtual QWidget* paginaWidget() const = 0;
    // Widget pixels per screen millimetre of the page picture.
    virtual double pixelPerMm() const = 0;
    virtual ControlliDesigner controlliDesigner() = 0;
    // Redraws the page shown (replay, grid dots) and refreshes the object list.
    virtual void VisualizzaPagina() = 0;
    virtual platform::Prompter& prompter() = 0;

    // Page drag with no command active, in screen millimetres of the page picture.
    virtual void iniziaTrascina(double x, double y) = 0;
    virtual void trascina(double x, double y) = 0;
    virtual void fineTrascina() = 0;
    virtual bool trascinaInCorso() const = 0;

    // "Nuovo", "Apri", "Salva" (Ctrl+N, Ctrl+O, Ctrl+S); the designer has
    // cancelled its command before it calls this.
    virtual void comandoFile(const QString& chiave) = 0;
};

}  // namespace designer
}  // namespace velmora
