#include "platform/dshow/Unknown.h"

namespace framclip {
namespace {

std::atomic<long> ModuleReferences;

}  // namespace

void ModuleReference::Add() {
    ++ModuleReferences;
}

void ModuleReference::Remove() {
    --ModuleReferences;
}

bool ModuleReference::Any() {
    return ModuleReferences > 0;
}

HRESULT TBCUnknown::NonDelegatingQueryInterface(REFIID iid, void** out) {
    return Offer<IUnknown>(&FInner, iid, out) ? S_OK : E_NOINTERFACE;
}

ULONG TBCUnknown::NonDelegatingAddRef() {
    return ++FReferences;
}

ULONG TBCUnknown::NonDelegatingRelease() {
    if (const ULONG left = --FReferences)
        return left;
    // What the destructor lets go of may take and drop a reference on the way.
    FReferences = 1;
    delete this;
    return 0;
}

STDMETHODIMP TBCUnknown::InnerUnknown::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return FObject.NonDelegatingQueryInterface(iid, out);
}

}  // namespace framclip
