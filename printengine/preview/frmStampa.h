#pragma once

// The library's preview window: the recorded pages of a job one at a time on a
// white page picture with its shadow, rulers and scroll bars, zoom, page
// navigation, printing, and the choice of the printer.

#include <QDialog>

#include <functional>
#include <memory>

#include "DesignerHost.h"
#include "DialoghiDesigner.h"
#include "ImpostazioniAnteprima.h"
#include "PreviewWindow.h"
#include "frmStampaUi.h"

namespace platform {
class PictureSurface;
class Printer;
class Prompter;
class SettingsStore;
class Shell;
}  // namespace platform

namespace velmora {

class clsModStampa;

namespace anteprima {
class ListaStampanti;
}

namespace designer {
class Disegnatore;
struct AiutiDisegno;
}  // namespace designer

// The window hosts the designer: its pointer tools, aids and edit commands.
class frmStampa : public QDialog, public PreviewWindow, public designer::DesignerHost {
public:
    struct Servizi {
        platform::Prompter* prompter = nullptr;
        platform::SettingsStore* settings = nullptr;
        platform::Shell* shell = nullptr;  // default: the desktop's
    };

    explicit frmStampa(Servizi servizi, QWidget* parent = nullptr);
    ~frmStampa() override;

    // Engine-to-window interface.
    void Init(clsModStampa* engine) override;
    void ShowFirstPage() override;
    void ImpostaForm() override;
    void VisualizzaPagina() override;
    void showModal() override;

    // Frame, geometry and zoom.
    void LayOut();
    void ImpostaPosBasePicPrinter();
    void ImpostaScalaPicture();
    void GestioneZoom();
    void GestioneLimitiScroll();
    void ReimpostaValueScroll();
    void AbilitaPulsanti();
    void SelezionaZoom100();
    void LoadCmbZoom();
    void AdattaDimensPagina();
    void MuoviPicPrinter();
    void ImpostaSfondo();
    // Zoom of the selected entry (100 when none is selected).
    int zoomCorrente() const;

    // Navigation and printing.
    enum class Vai { Prima, Precedente, Successiva, Ultima };
    void vaiPagina(Vai dove);
    void confermaTxtPag();
    void StampaPagCorrente();
    void StampaTutto(int32_t prima, int32_t ultima);
    void StampaIntervallo();
    void AggiungiPaginaVerificata();  // the "Pagine" drop-down: refuses single-page models
    void AggiungiPagina();
    void EliminaPagina();
    void SelezionaPrinter();
    void ReimpostaPrinter();
    void GestImpostaPrinter();

    // Model files: the first menu's file commands, the file dialogs and saving.
    enum class AzioneFile { Nuovo, Apri, Salva, SalvaConNome, Chiudi };
    void GestioneFile(AzioneFile Azione);
    // procedi becomes false when the user cancels or the file cannot be used.
    void Apri_Salva(AzioneFile Azione, bool& procedi);

    // Every page of the job into one DXF drawing, in a file the user chooses.
    void CreaDXF();

    // The object list panel: the page's commands, one row each.
    void riempiListaDB();
    // Toolbar3's buttons 3 to 6 on the list's current row.
    void eliminaOggettoLista();
    void spostaPannelloDB(bool allarga);
    void nascondiPannelloDB();
    // Toolbar3 2: the row's object in its properties dialog.
    void modificaOggettoLista();
    // The model-object list: filled and shown (from Toolbar3, at the panel's
    // top; from the insert menu, at the top of the window); its double click.
    void mostraListaObjModel(bool daPannello);
    void sceltaListaObjModel();
    // The insert menu's drawing objects, opened in insert mode.
    void mnuInserisciOggetto(const QString& nome);
    // The settings menu's defaults dialogs, and what they hand back on OK.
    void caratteristicheGenerali(int gruppo);  // 0 lines, 1 surfaces, 2 text
    void set_carattGenLinee(const ValoriLinea& v);
    void set_carattGenSup(const ValoriSuperficie& v);
    void set_carattGenTesto(const ValoriTesto& v);
    // The stored default attributes: all three groups read, one group written
    // ("Superfici", "Linee", "Testo" or "Testo Esteso").
    void Leggi_ParametriRegistro();
    void Salva_ParametriRegistro(const QString& Tipo);

    // Panels of the view menu: 0 tool panel, 1 coordinates, 2 command row, 3 rulers, 4 object list.
    void mostraPannello(int pannello, bool visibile);

    // State and parts, reachable by the tests.
    int32_t nPagCorr() const;
    // Placement, zoom and panels; the aids as read at load (the designer holds them since).
    const anteprima::ImpostazioniForm& impostazioni() const { return imp; }
    const platform::PictureSurface* superficie() const { return pic.get(); }
    QRect rettangoloPagina() const;  // the page picture in the page area, pixels
    QRect rettangoloOmbra() const;
    QWidget* areaPagina() const;
    QWidget* paginaWidget() const override;
    double pixelPerMm() const override { return pxMm; }
    int32_t PosBaseX = 10, PosBaseY = 10;
    bool TrascinaPagina = false;
    float xTrascina = 0, yTrascina = 0;

    // The window's widgets and actions.
    const Ui::frmStampa& controlli() const { return ui; }
    // Runs once the window is open, then closes it (for tests and scripted runs).
    std::function<void(frmStampa&)> whileShown;
    // The text the maker's link shows.
    static QString indirizzoProduttore();

    // Page drag, in screen millimetres of the page picture.
    void iniziaTrascina(double x, double y) override;
    void trascina(double x, double y) override;
    void fineTrascina() override;
    bool trascinaInCorso() const override { return TrascinaPagina; }

    // The rest of what the designer asks of its host.
    clsModStampa* lavoro() override { return motore; }
    QWidget* finestra() override { return this; }
    designer::ControlliDesigner controlliDesigner() override;
    platform::Prompter& prompter() override { return *servizi.prompter; }
    void comandoFile(const QString& chiave) override;
    // The drawing aids and the selection mode as the designer holds them.
    const designer::AiutiDisegno& aiuti() const;
    designer::Disegnatore& disegnatore() { return *designer; }

protected:
    void done(int r) override;
    // Every way of closing (close box, "Esci") asks about unsaved changes here.
    void reject() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void collega();
    // The question about unsaved changes; false when the command must stop.
    bool salvaModificheSeServe(const QString& titoloDomanda);
    void salvaSuFile(const QString& titoloErrore, bool& procedi);
    void dopoCambioModello();
    void DisegnaGriglia();
    void MuoviOmbra();
    void apriCollegamento();
    void cambiaText8();
    void riproduciPagina(int32_t n);
    bool apriLavoro(platform::Printer& p);
    void erroreStampa(const QString& descrizione);
    void salvaImpostazioniForm();
    void collegaListaDB();
    void evidenziaRigaDB(int riga, bool TipoVis);
    void selezionaRigaDB(int riga);
    int indiceComandoDB(int riga) const;  // the row's position among the page's commands
    QString titolo() const;

    Servizi servizi;
    std::unique_ptr<platform::Shell> shellPropria;
    clsModStampa* motore = nullptr;
    std::unique_ptr<platform::PictureSurface> pic;
    anteprima::ImpostazioniForm imp;
    std::unique_ptr<anteprima::ListaStampanti> listaStampanti;
    Ui::frmStampa ui;
    std::unique_ptr<designer::Disegnatore> designer;
    double pxMm = 96.0 / 25.4;
    double pagLarghezzaMm = 0, pagAltezzaMm = 0;
    bool CaricaZoom = false;
    bool CaricaStampanti = false;
    bool inConferma = false;
    bool aperta = false;
    bool linkBlu = false;
    // Printer settings remembered across a printer change.
    struct ParametriPrinter {
        int16_t orientamento = 0, formato = 0, copie = 0, qualita = 0, quinto = 0;
    } MemImpParamPrinter;
};

}  // namespace velmora
