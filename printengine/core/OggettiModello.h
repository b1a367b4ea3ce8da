#pragma once

// Model objects: the types a client registers (name and offered fields), the
// dialogs that place them, and the property dialogs of every recorded object
// kind, for one object or for several selected together.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

#include "ClsPagina.h"
#include "DialoghiDesigner.h"

namespace velmora {

class clsModStampa;

// One registered model-object type.
class ClsOggettiModello {
public:
    QString nomeOggetto;
    int16_t numCampi() const { return int16_t(campi.size()); }
    // Resizes the list, keeping the entries already there.
    void setNumCampi(int16_t n);
    // Entries 1 … numCampi; "" outside.
    QString CampiOggetto(int n) const;
    // Grows the list to n first when n is beyond it.
    void setCampiOggetto(int n, const QString& valore);

private:
    QStringList campi;
};

using TipiObjModel = QList<ClsOggettiModello>;

// The non-empty fields of every type registered under `nome`, in registration order.
QStringList campiRegistrati(const TipiObjModel* tipi, const QString& nome);
// The registered names, each once, in first-registration order.
QStringList nomiRegistrati(const TipiObjModel* tipi);

// The per-user file of the designer without a client
// ($XDG_CONFIG_HOME/VelmoraOggettiModello.ini): one section per type, its
// fields under the keys 1, 2, … ("[Campo Cliente]" / "1=RagioneSociale"). The
// designer reads it when it opens on a job that registered no type.
QString percorsoTipiUtente();
// Appends the file's types in file order; a missing file registers nothing.
// Returns the number of types read.
int caricaTipiDaIni(TipiObjModel& tipi, const QString& percorso);

// Replaces the whole field "|key=old|" of `spec` (every one equal to the first
// of that key) with key=valore, or appends it when the key is absent; other
// fields, and text inside their values, stay.
QString sostituisciCampo(const QString& spec, const QString& chiave, const QString& valore);

// One row of the object list: the command's position among the page's
// commands (0-based), its running number, and its trimmed name, specification
// and state.
struct VoceListaDB {
    int32_t indice = 0;
    QString numero, nome, specifica, stato;
};
QList<VoceListaDB> vociListaDB(const ClsPagina::Collezione& comandi);

namespace proprieta {

using Valori = std::variant<ValoriLinea, ValoriSuperficie, ValoriTesto, ValoriCodBarre>;

// The property dialog of the kind `nome` filled from the command strings of
// the objects (one, or several with "Vari" where they differ); `campi` are the
// registered fields of the kind. Nothing for a kind without properties.
std::optional<Valori> prepara(const QString& nome, const QStringList& specifiche,
                              const QStringList& campi);

// The specification of one object rebuilt from its confirmed dialog.
// Throws Errore when a number to be formatted does not convert.
QString specificaUno(const QString& nome, const Valori& v);

// The confirmed fields that do not read "Vari" written into one of several objects.
QString applicaMolti(const QString& nome, const QString& spec, const Valori& v);

}  // namespace proprieta

// The insert dialog of a model-object type, as the designer places it at (xx, yy).
std::optional<proprieta::Valori> dialogoInserimento(const QString& nome, double xx, double yy,
                                                    const QStringList& campi);

// Opens `v`'s dialog over the job.
EsitoDialogo apriDialogo(clsModStampa& job, proprieta::Valori& v);

// The properties of the command at `indice` (0-based) of the page shown: it is
// marked selected, its dialog opened, and OK rewrites that very command;
// Cancel gives it back its former state. False when there is no such command
// or its kind has no properties.
bool proprietaComando(clsModStampa& job, int indice);

// "Proprietà Oggetto" on the selection of the page shown: every kind with
// selected objects opens its dialog once, for one object or for all of them.
void proprietaSelezionati(clsModStampa& job);

}  // namespace velmora
