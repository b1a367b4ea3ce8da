/*
 * Converts between outline style strips and TipoCont values and builds the dialog context for a
 * job. The window-less dialogs answer from their scripted queues through one shared routine, which
 * records the caption, consumes an answer and runs the dialog's confirmation.
 */
#include "DialoghiDesigner.h"

#include "Errore.h"
#include "RegoleDialoghi.h"
#include "Surface.h"
#include "clsModStampa.h"

namespace velmora {

int16_t tipoContDaStile(int stile) {
    // Example: strip 3 writes 2; strip 0, negatives and anything above 5 write 5.
    return stile <= 0 || stile > 5 ? int16_t(5) : int16_t(stile - 1);
}

int stileDaTipoCont(int tipoCont) {
    // The inverse: 2 gives strip 3, while 5 and any out-of-range value give strip 0.
    return tipoCont >= 0 && tipoCont < 5 ? tipoCont + 1 : 0;
}

ContestoDialogo contestoDelLavoro(clsModStampa& job) {
    ContestoDialogo c;
    c.prompter = &job.prompter();
    // Without a drawing surface the area stays 0, which turns the out-of-area check off.
    if (platform::Surface* s = job.OutputStampa) {
        c.larghezzaStampabile = s->scaleWidth();
        c.altezzaStampabile = s->scaleHeight();
    }
    // The job is captured by reference, so the context must not outlive it.
    c.registra = [&job](const QString& nome, const QString& specifica) {
        // The job reports its own failure; the dialog then stays open.
        if (!job.AggiungiClasseComando(nome, specifica))
            throw Errore(ErrOggetto, QStringLiteral("Comando non registrato: ") + nome);
    };
    return c;
}

namespace {

template <typename V, typename Conferma>
EsitoDialogo rispondi(QStringList& aperti, std::deque<std::function<bool(V&)>>& risposte,
                      const ContestoDialogo& contesto, V& valori, Conferma conferma) {
    // The caption is recorded before any answer is looked at, so cancelled openings are listed
    // too.
    aperti << valori.caption;
    if (risposte.empty()) return {};
    auto risposta = std::move(risposte.front());
    risposte.pop_front();
    // An empty function counts as Cancel, just like one returning false.
    if (!risposta || !risposta(valori)) return {};
    ConfermaDialogo c = conferma(contesto, valori);
    // A refused confirmation leaves chiudi false, which ends as Annullato.
    return c.chiudi ? c.esito : EsitoDialogo{};
}

}  // namespace

EsitoDialogo DialoghiSenzaFinestra::tipoLinea(const ContestoDialogo& contesto, ValoriLinea& v) {
    return rispondi(aperti, risposteLinea, contesto, v, confermaLinea);
}

EsitoDialogo DialoghiSenzaFinestra::tipoSuperficie(const ContestoDialogo& contesto,
                                                   ValoriSuperficie& v) {
    return rispondi(aperti, risposteSuperficie, contesto, v, confermaSuperficie);
}

EsitoDialogo DialoghiSenzaFinestra::tipoTesto(const ContestoDialogo& contesto, ValoriTesto& v) {
    return rispondi(aperti, risposteTesto, contesto, v, confermaTesto);
}

EsitoDialogo DialoghiSenzaFinestra::tipoCodBarre(const ContestoDialogo& contesto,
                                                 ValoriCodBarre& v) {
    return rispondi(aperti, risposteCodBarre, contesto, v, confermaCodBarre);
}

}  // namespace velmora
