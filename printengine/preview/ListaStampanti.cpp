/*
 * Adapts the window's printer combo box to the IListaStampanti interface that the engine's
 * LoadComboPrinters fills. Each call maps onto one QComboBox operation, and a null pointer
 * argument returns E_POINTER.
 */
#include "ListaStampanti.h"

#include <QComboBox>

#include "Registry.h"

namespace velmora::anteprima {

com::HRESULT ListaStampanti::QueryInterface(com::REFIID riid, void** ppv) {
    if (!ppv) return com::E_POINTER;
    if (riid == com::IID_IUnknown || riid == com::IID_IDispatch || riid == IID_IListaStampanti) {
        *ppv = static_cast<IListaStampanti*>(this);
        return com::S_OK;
    }
    *ppv = nullptr;
    return com::E_NOINTERFACE;
}

com::HRESULT ListaStampanti::Clear() {
    cmb->clear();
    return com::S_OK;
}

com::HRESULT ListaStampanti::AddItem(com::BSTR* item) {
    if (!item) return com::E_POINTER;
    cmb->addItem(com::fromBstr(*item));
    return com::S_OK;
}

// The index of the item added last, since addItem appends it; -1 when the box is empty.
com::HRESULT ListaStampanti::get_NewIndex(int32_t* r) {
    if (!r) return com::E_POINTER;
    *r = cmb->count() - 1;
    return com::S_OK;
}

com::HRESULT ListaStampanti::put_ListIndex(int32_t* i) {
    if (!i) return com::E_POINTER;
    cmb->setCurrentIndex(*i);
    return com::S_OK;
}

com::HRESULT ListaStampanti::get_ListIndex(int32_t* r) {
    if (!r) return com::E_POINTER;
    *r = cmb->currentIndex();
    return com::S_OK;
}

}  // namespace velmora::anteprima
