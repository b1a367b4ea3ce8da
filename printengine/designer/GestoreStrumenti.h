#pragma once

// The tool manager: the command in progress and its step, the last command, the
// pointer and key input of the page (in screen millimetres of the page picture,
// as the pointer arrives), the prompts, the coordinate panel and the feedback.
// It owns the tool of the command in progress and runs it; it reaches the engine
// through OperazioniMotore and its surroundings through ContestoStrumenti, so it
// runs without any widget.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "AiutiDisegno.h"
#include "JobState.h"
#include "Punto.h"
#include "StatoDesigner.h"

namespace platform {
class Prompter;
}

namespace velmora {
class clsModStampa;
}

namespace velmora::designer {

class Strumento;

// What the manager needs around it.
class ContestoStrumenti {
public:
    virtual ~ContestoStrumenti() = default;
    virtual clsModStampa* motore() = 0;  // null: no job, nothing starts
    virtual platform::Prompter& prompter() = 0;
    virtual void VisualizzaPagina() = 0;           // the whole page again (removes all feedback)
    virtual void paginaDisegnata() {}              // something was drawn on the picture itself
    virtual double larghezzaPaginaMm() const = 0;  // page picture width, screen mm
    // While an edit runs or objects are selected (the hourglass).
    virtual void attesa(bool) {}
};

class GestoreStrumenti {
public:
    explicit GestoreStrumenti(ContestoStrumenti& contesto);
    ~GestoreStrumenti();
    GestoreStrumenti(const GestoreStrumenti&) = delete;
    GestoreStrumenti& operator=(const GestoreStrumenti&) = delete;

    // Starting commands: a drawing tool (the nine buttons, model objects) replaces
    // the command in progress; an edit cancels it first.
    void avviaDisegno(const QString& nome);
    void avviaModifica(const QString& nome);
    // Another tool for the command in progress, keeping its points and selection.
    void sostituisciStrumento(const QString& nome);

    // Pointer and keys, in screen millimetres of the page picture.
    enum class Pulsante { Sinistro, Altro };
    void premuto(double x, double y, Pulsante p);
    void mousesposta(double x, double y);
    void invio() { clickdes(); }
    void esc();  // cancels an active command; nothing otherwise

    // The command steps of the designer.
    void clicksin(Punto P);  // paper millimetres
    void clickdes();
    void eseguicomandoDis();
    void annullacomandoDis();
    Punto disTraccia(Punto A, Punto Q);  // gives back Q as the aids left it
    void scrivilabel1();
    void scrivilabel2();
    void scriviTrov();

    // Aids.
    void cambiaStep();
    void cambiaGrid();
    void cambiaOrto();
    void impostaFiltro(const QString& filtro);  // "Ogget", "Fines", "Inters"
    // The "Passo Grid/Step" input box; true when the step changed.
    bool chiediPasso();
    AiutiDisegno& aiuti() { return aiuti_; }
    // Runs after an aid or the selection mode changed (labels, menu texts).
    std::function<void()> aiutiCambiati;

    // State.
    bool attivo() const { return !ComandoCorrente().testo.isEmpty(); }
    ComandoDis& ComandoCorrente();
    const ComandoDis& ComandoCorrente() const;
    int16_t FaseComando = 0;
    QString UltimoComando;
    int32_t& NumOggettiSelezionati();
    QString nomeComando() const;  // the command text up to its first "|"

    RigaComandi riga;
    BarraCoordinate coordinate;
    Riscontro riscontro;
    float DimCroce = 0;
    // Half the pick box's width in screen millimetres (465 twips wide).
    static constexpr double META_PICK_MM = 465.0 / 56.7 / 2.0;
    static constexpr double ALTEZZA_PICK_MM = 525.0 / 56.7;

    // Helpers the tools share.
    ContestoStrumenti& contesto() { return ctx; }
    platform::Prompter& prompter() { return ctx.prompter(); }
    float FattoreScala() const;
    AttributiPredefiniti attributi() const;
    void treBeep();
    QString testoPunto(Punto p) const;    // "x,y" as the pointer feedback writes it
    QString testoNumero(double v) const;  // Str of the value rounded to the step
    bool registra(const QString& nome, const QString& specifica);
    Penna pennaLinea() const;
    Penna pennaContorno() const;
    void formaSuperficie(Forma& f) const;
    void mostraFinestra(Punto A, Punto Q);  // selection window A-Q
    void inizializzaComaDis();
    void nascondiRiscontro();  // rubber lines, window and pick box
    void nascondiCroce();      // while the page is dragged or the pointer left it
    // Called after a failure inside a handler: reported, command cancelled.
    void errore(const QString& titolo, const QString& descrizione);

private:
    void cambiaStrumento(const QString& nome);
    void proteggi(const QString& titolo, const std::function<void()>& f);

    ContestoStrumenti& ctx;
    AiutiDisegno aiuti_;
    std::unique_ptr<Strumento> strumento;
    // A tool ended from inside its own handler lives until the next change.
    std::unique_ptr<Strumento> vecchio;
    ComandoDis senzaMotore;
    int32_t numSenzaMotore = 0;
};

}  // namespace velmora::designer
