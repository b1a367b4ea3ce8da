#pragma once

// The wiring a host window needs to be a designer: the tool manager, the
// overlay over the page picture, the mouse on the page, Enter and Esc for the
// whole window, the drawing and edit actions with their icons, the edit menu
// with the selection modes and the aids, F6-F8, the step box, Delete, Ctrl+N,
// Ctrl+O, Ctrl+S, and the prompt row and coordinate fields kept up to date.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "AiutiDisegno.h"
#include "DesignerHost.h"

class QAction;
class QActionGroup;
class QMenu;

namespace velmora::designer {

class GestoreStrumenti;
class SovrapposizionePagina;

class Disegnatore final : public QObject {
public:
    explicit Disegnatore(DesignerHost& host, QObject* parent = nullptr);
    ~Disegnatore() override;

    // The nine drawing tools of Toolbar1(2), in order.
    QList<QAction*> azioniDisegno() const { return disegno; }
    // The edit commands of Toolbar1(3), in order ("Distanza-Angolo" last).
    QList<QAction*> azioniModifica() const { return modifica; }
    // Fills the host's edit menu: edit entries, "Imposta Selezione", the aids
    // (F6-F8) and "Passo Grid/Step".
    void riempiMenuEdita(QMenu* menu);
    // Any action by key: "disegna.Linea", "edita.Cancella", "menu.Distanza-Angolo",
    // "selezione.Ogget", "aiuti.Step", "aiuti.Griglia", "aiuti.Orto", "aiuti.Passo",
    // "tasto.Canc", "file.Nuovo", "file.Apri", "file.Salva".
    QAction* azione(const QString& chiave) const { return azioni.value(chiave); }

    // Tools, edit buttons and edit menu follow whether the job has a page.
    void abilita(bool pagine);
    // Cancels the command in progress (before file commands, page changes, closing).
    void annullaComando();
    // The aids as stored; impostaAiuti shows them (labels, menu ticks).
    const AiutiDisegno& aiuti() const;
    void impostaAiuti(const AiutiDisegno& a);
    // After the page picture moved, was resized or redrawn.
    void paginaRidisegnata();

    GestoreStrumenti& gestore() { return *gest; }
    QWidget* sovrapposizione() const;
    // Copies the command row and coordinates to the host's controls and repaints the overlay.
    void aggiorna();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    class Contesto;
    QAction* nuovaAzione(const QString& chiave, const QString& testo, const QString& tooltip = {});
    void costruisciAzioni();
    void aggiornaAiuti();
    bool mouse(QEvent* e);
    bool tasto(QObject* o, QEvent* e);
    void cancellaSelezione();

    DesignerHost& host;
    std::unique_ptr<Contesto> contesto;
    std::unique_ptr<GestoreStrumenti> gest;
    SovrapposizionePagina* overlay = nullptr;
    // By object name, for the tests and scripted runs; the code itself uses the members below.
    QHash<QString, QAction*> azioni;
    QAction* distanzaDaMenu = nullptr;
    QAction* tastoCanc = nullptr;
    QAction* aiutoStep = nullptr;
    QAction* aiutoGriglia = nullptr;
    QAction* aiutoOrto = nullptr;
    QAction* aiutoPasso = nullptr;
    QHash<QString, QAction*> selezione;  // by selection mode
    QList<QAction*> disegno, modifica, voceMenu;
    QActionGroup* gruppoSelezione = nullptr;
    // An Enter left to a field: Qt passes it on to the parents when the field
    // ignores it; until control returns to the event loop it is not handled again.
    const QEvent* lasciato = nullptr;
    QPointer<QWidget> campoLasciato;
};

// Drawn icons of the drawing and edit buttons.
QIcon iconaStrumento(const QString& nome);

}  // namespace velmora::designer
