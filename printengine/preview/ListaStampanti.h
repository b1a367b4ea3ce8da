#pragma once

// The printer list of the command row as the engine fills it (LoadComboPrinters).

#include "_clsModStampa.h"

class QComboBox;

namespace velmora::anteprima {

class ListaStampanti final : public com::EarlyBound<IListaStampanti> {
public:
    explicit ListaStampanti(QComboBox* c) : cmb(c) {}
    com::HRESULT QueryInterface(com::REFIID riid, void** ppv) override;
    // Owned by the window.
    com::ULONG AddRef() override { return 1; }
    com::ULONG Release() override { return 1; }
    com::HRESULT Clear() override;
    com::HRESULT AddItem(com::BSTR* item) override;
    com::HRESULT get_NewIndex(int32_t* r) override;
    com::HRESULT put_ListIndex(int32_t* i) override;
    com::HRESULT get_ListIndex(int32_t* r) override;

private:
    QComboBox* cmb;
};

}  // namespace velmora::anteprima
