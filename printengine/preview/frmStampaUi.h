#pragma once

// The widgets and actions of the preview window, built in one place. Every
// action is a named member: one action serves a menu entry and its toolbar
// button, so enabling one enables both.

#include <array>

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QScrollBar;
class QTimer;
class QToolBar;
class QStandardItemModel;
class QTreeView;
class QWidget;

namespace velmora {

namespace anteprima {
class AreaPagina;
class PaginaWidget;
class Righello;
}  // namespace anteprima

namespace Ui {

struct AzionifrmStampa {
    // First menu; the entries with a button in Toolbar1(1) share its action.
    QAction* Nuovo = nullptr;
    QAction* Apri = nullptr;
    QAction* Salva = nullptr;
    QAction* SalvaConNome = nullptr;
    QAction* Chiudi = nullptr;
    QAction* ShowPrinter = nullptr;     // "Imposta Stampante"
    QAction* Stampa = nullptr;          // all pages; its button drops down the three below
    QAction* AggiungiPagina = nullptr;  // the menu's: adds without the model check
    QAction* delPage = nullptr;         // "Rimuovi Pagina": menu entry and drop-down entry
    QAction* CreaDXF = nullptr;
    QAction* Esci = nullptr;  // also the button and the top-level menu
    // Drop-down entries and buttons of Toolbar1(1) only.
    QAction* stampaP = nullptr;
    QAction* stampaT = nullptr;
    QAction* stampaI = nullptr;
    QAction* Pagine = nullptr;   // adds with the model check
    QAction* newPage = nullptr;  // likewise, from the drop-down
    QAction* Adatta = nullptr;
    QAction* Zoom = nullptr;
    // Toolbar2.
    QAction* Prima = nullptr;
    QAction* Precedente = nullptr;
    QAction* Successiva = nullptr;
    QAction* Ultima = nullptr;
    // View menu.
    QAction* BarraStrumenti = nullptr;
    QAction* CoordinateCursore = nullptr;
    QAction* RigaComandi = nullptr;
    QAction* Righelli = nullptr;
    QAction* DataBaseOggetti = nullptr;
    // Insert and edit menus, Toolbar3.
    QAction* menuInserisci = nullptr;
    QAction* OggettoModello = nullptr;
    QAction* menuEdita = nullptr;
    QAction* AggiungiOggettoModello = nullptr;  // Toolbar3 1
    QAction* ModificaOggetto = nullptr;         // Toolbar3 2
    QAction* EliminaOggetto = nullptr;          // Toolbar3 3
    QAction* SpostaSX = nullptr;                // Toolbar3 4: narrows the panel
    QAction* SpostaDX = nullptr;                // Toolbar3 5: widens it
    QAction* NascondiDB = nullptr;              // Toolbar3 6
    // Insert menu "Oggetto Disegno", in the order of oggettiDisegno().
    std::array<QAction*, 9> InserisciDisegno{};
    // Settings menu "Caratteristiche Generali Oggetti": lines, surfaces, text.
    QAction* menuImpostazioni = nullptr;
    QAction* CarattLinee = nullptr;
    QAction* CarattSuperfici = nullptr;
    QAction* CarattTesto = nullptr;

    // The names of the insert menu's drawing objects.
    static std::array<const char*, 9> oggettiDisegno() {
        return {"Linea",     "Cerchio",    "Arco",       "Testo",   "Testo Esteso",
                "Polilinea", "Superficie", "Rettangolo", "Immagine"};
    }

    // The view menu's entries in panel order: tool panel, coordinates, command
    // row, rulers, object list.
    std::array<QAction*, 5> pannelli() const {
        return {BarraStrumenti, CoordinateCursore, RigaComandi, Righelli, DataBaseOggetti};
    }
};

struct frmStampa {
    AzionifrmStampa azioni;

    QMenuBar* barra = nullptr;
    QMenu* menuPrimo = nullptr;
    QMenu* menuVista = nullptr;
    QMenu* menuInserisci = nullptr;
    QMenu* menuEdita = nullptr;
    QMenu* menuImpostazioni = nullptr;

    // Tool panel.
    QWidget* PicStrumenti = nullptr;
    QLabel* lblModelli = nullptr;
    std::array<QToolBar*, 3> Toolbar1{};  // file and pages, drawing tools, edit commands
    QComboBox* CmbZoom = nullptr;

    // Coordinate panel.
    QWidget* PicCoordinate = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLabel* Label3 = nullptr;

    // Object list, rulers, page area, scroll bars.
    QWidget* picDB = nullptr;
    QLabel* Label11 = nullptr;
    QToolBar* Toolbar3 = nullptr;
    // The page's commands: "N.", "Oggetto", "Specifica", "Stato"; row i is the
    // command at position i of the page.
    QTreeView* ListVdb = nullptr;
    QStandardItemModel* ListVdbModello = nullptr;
    // Pop-up list of the model-object types, then a separator and "Chiudi".
    QListWidget* ListObjModel = nullptr;
    QWidget* angoloRighelli = nullptr;
    std::array<anteprima::Righello*, 2> PicRighello{};  // vertical, horizontal
    anteprima::AreaPagina* PicContainer = nullptr;
    QWidget* Ombra = nullptr;
    anteprima::PaginaWidget* PicPrinter = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* HScroll1 = nullptr;

    // Command row.
    QWidget* PicComandi = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* lblStamp = nullptr;
    QLabel* lblPag = nullptr;
    QComboBox* CmbPrinter = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QLineEdit* TxtPag = nullptr;

    QTimer* Timer1 = nullptr;

    // Builds everything inside `finestra`, which owns it all.
    void setupUi(QDialog* finestra);
};

}  // namespace Ui
}  // namespace velmora
