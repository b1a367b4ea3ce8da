// Component face of the model-object and barcode commands.

#include <functional>

#include "Errore.h"
#include "Registry.h"
#include "StampaCampi.h"
#include "clsModStampa.h"

namespace velmora {

using namespace com;

namespace {

// A null pointer reads as an empty string.
QString str(BSTR* b) {
    return b ? fromBstr(*b) : QString();
}

// A null flag returns E_POINTER before any work. Any nonzero VARIANT_BOOL counts as true.
HRESULT esito(VARIANT_BOOL* Attivo, const std::function<void(bool)>& f) {
    if (!Attivo) return E_POINTER;
    return protetto([&] {
        f(*Attivo != 0);
        return S_OK;
    });
}

}  // namespace

HRESULT clsModStampa::StampaCodBarre(BSTR* s, VARIANT_BOOL* a) {
    return esito(a, [&](bool at) { campi::stampaCodBarre(*this, str(s), at); });
}
HRESULT clsModStampa::StampaObjModel(BSTR* o, BSTR* s, VARIANT_BOOL* a) {
    return esito(a, [&](bool at) { campi::stampaObjModel(*this, str(o), str(s), at); });
}
HRESULT clsModStampa::StampaCampoColonna(BSTR* s, VARIANT_BOOL* a) {
    return esito(a, [&](bool at) { campi::stampaCampoColonna(*this, str(s), at); });
}
HRESULT clsModStampa::StampaCampo(BSTR* o, BSTR* s, VARIANT_BOOL* a) {
    return esito(a, [&](bool at) { campi::stampaCampo(*this, str(o), str(s), at); });
}
HRESULT clsModStampa::StampaLineeCorpoDoc(BSTR* s, VARIANT_BOOL* a) {
    return esito(a, [&](bool at) { campi::stampaLineeCorpoDoc(*this, str(s), at); });
}
HRESULT clsModStampa::StampaRiepilogoIVA(BSTR* s, BSTR* t, VARIANT_BOOL* a) {
    const QString tipo = str(t);
    // The kind is checked before the flag, so a bad kind returns E_INVALIDARG even with a null
    // flag. It never reaches the Errore thrown by campi::stampaRiepilogoIVA.
    if (tipo != QLatin1String("Impon") && tipo != QLatin1String("Impost")) return E_INVALIDARG;
    return esito(a, [&](bool at) { campi::stampaRiepilogoIVA(*this, str(s), tipo, at); });
}
HRESULT clsModStampa::StampaIdCarcassa(BSTR* id, BSTR* s, VARIANT_BOOL* a) {
    // The identifier is passed on as given; the literal "IdCarcassa" prints kIdCampione.
    return esito(a, [&](bool at) { campi::stampaIdCarcassa(*this, str(id), str(s), at); });
}
HRESULT clsModStampa::StampaRigoDDTMac(BSTR* s, VARIANT_BOOL* a) {
    return esito(a, [&](bool at) { campi::stampaRigoDDTMac(*this, str(s), at); });
}
HRESULT clsModStampa::StampaArrayEtichette(BSTR* s, VARIANT_BOOL* a) {
    return esito(a, [&](bool at) { campi::stampaArrayEtichette(*this, str(s), at); });
}

}  // namespace velmora
