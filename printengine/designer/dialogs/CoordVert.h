#pragma once

// The small window that asks for one vertex on behalf of the line and surface
// dialogs' vertex lists.

#include <QDialog>

#include <functional>
#include <optional>
#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class Prompter;
}

namespace velmora {

class CoordVert : public QDialog {
public:
    enum Modo {
        Vertice,  // X and Y
        Centro,   // a circle's centre: "Xc =", "Yc ="
        Raggio,   // a circle's radius: "R =" only
        Elimina,  // values shown locked, to confirm
    };

    CoordVert(platform::Prompter* prompter, QWidget* parent = nullptr);

    // Opens modally; returns the two list entries (formatted as the lists show
    // them) on confirmation, nothing on "Esci".
    std::optional<std::pair<QString, QString>> chiedi(const QString& caption,
                                                      const QString& cornice,
                                                      const QString& pulsante, Modo modo,
                                                      const QString& x = {}, const QString& y = {});

    // Tests: runs in place of the modal loop with the window filled.
    static std::function<void(CoordVert&)>& quandoAperto();

    QLineEdit* Text1;  // X
    QLineEdit* Text2;  // Y
    QLabel* etichettaX;
    QLabel* etichettaY;
    QGroupBox* Frame1;
    QPushButton* Command1;  // "Registra"
    QPushButton* Command2;  // "Esci"

private:
    void registra();

    platform::Prompter* prompter;
    Modo modo = Vertice;
    std::optional<std::pair<QString, QString>> risultato;
};

}  // namespace velmora
