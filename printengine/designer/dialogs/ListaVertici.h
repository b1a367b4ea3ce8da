#pragma once

// The vertex frame of the line and surface dialogs: two lists of X and Y that
// select together, edited one vertex at a time through CoordVert.

#include <QGroupBox>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace platform {
class Prompter;
}

namespace velmora {

class CoordVert;

class ListaVertici : public QGroupBox {
    Q_OBJECT
public:
    ListaVertici(platform::Prompter* prompter, QWidget* parent = nullptr);
    // The window caption CoordVert takes; rectangles hold at most four
    // vertices; a circle holds its centre and its radius.
    void imposta(const QString& titoloFinestra, bool rettangolo, bool cerchio);
    void setVertici(const QStringList& xs, const QStringList& ys);
    QStringList xs() const;
    QStringList ys() const;
    int selezionata() const;
    void seleziona(int riga);

    QListWidget* List1[2];
    QPushButton* Inserisci;
    QPushButton* Modifica;
    QPushButton* Elimina;
    CoordVert* coord;

signals:
    void cambiati();

private:
    void aggiornaPulsanti();
    void inserisci();
    void modifica();
    void elimina();

    platform::Prompter* prompter;
    QString titolo;
    bool rettangolo = false;
    bool cerchio = false;
};

}  // namespace velmora
