// Identity, lifetime and aggregation of COM objects.
#pragma once

#include <atomic>

#include "platform/dshow/Com.h"

namespace framclip {

// Keeps the module loaded for as long as it lives.
class ModuleReference {
public:
    ModuleReference() { Add(); }
    ModuleReference(const ModuleReference&) = delete;
    ModuleReference& operator=(const ModuleReference&) = delete;
    ~ModuleReference() { Remove(); }

    static void Add();
    static void Remove();
    static bool Any();
};

// The root of every COM object here. Its interfaces pass IUnknown's calls to the owner: the outer object
// when it is aggregated, otherwise its own inner IUnknown. A new object holds one reference.
class TBCUnknown {
public:
    explicit TBCUnknown(IUnknown* outer = nullptr) : FOwner(outer ? outer : &FInner) {}
    virtual ~TBCUnknown() = default;

    IUnknown* Owner() const { return FOwner; }
    IUnknown* Inner() { return &FInner; }

    // `*out` is null on entry.
    virtual HRESULT NonDelegatingQueryInterface(REFIID iid, void** out);

protected:
    virtual ULONG NonDelegatingAddRef();
    virtual ULONG NonDelegatingRelease();

    // Answers a query with `object` if it asks for that interface.
    template <class Interface>
    static bool Offer(std::type_identity_t<Interface>* object, REFIID iid, void** out) {
        if (iid != __uuidof(Interface))
            return false;
        object->AddRef();
        *out = object;
        return true;
    }

private:
    class InnerUnknown final : public IUnknown {
    public:
        explicit InnerUnknown(TBCUnknown& object) : FObject(object) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
        STDMETHODIMP_(ULONG) AddRef() override { return FObject.NonDelegatingAddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return FObject.NonDelegatingRelease(); }

    private:
        TBCUnknown& FObject;
    };

    ModuleReference FModule;
    InnerUnknown FInner{*this};
    IUnknown* const FOwner;
    std::atomic<ULONG> FReferences = 1;
};

// Adds interfaces to a class that derives from TBCUnknown, and answers queries for them.
template <class Base, class... Interfaces>
class Implements : public Base, public Interfaces... {
public:
    using Base::Base;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        return this->Owner()->QueryInterface(iid, out);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return this->Owner()->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return this->Owner()->Release(); }

    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override {
        if ((TBCUnknown::Offer<Interfaces>(this, iid, out) || ...))
            return S_OK;
        return Base::NonDelegatingQueryInterface(iid, out);
    }
};

// Makes an object that is not aggregated.
template <class Object, class... Arguments>
ComPtr<Object> Make(Arguments&&... arguments) {
    ComPtr<Object> object;
    *object.GetAddressOf() = new Object(std::forward<Arguments>(arguments)...);
    return object;
}

}  // namespace framclip
