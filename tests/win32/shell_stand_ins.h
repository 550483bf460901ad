// What the explorer hands Windows 11's menu handler, played by the tests: the site of an open
// folder's view (Wine's views serve none), and the empty item array it hands over for the
// desktop's background and some folders'.
#pragma once

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace zv::test {

// The folder an open view shows, as the explorer's site serves it.
class FolderSite final : public IServiceProvider, public IFolderView {
public:
    explicit FolderSite(IShellItem* folder) : folder_(folder) { folder_->AddRef(); }
    ~FolderSite() { folder_->Release(); }
    IFACEMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IServiceProvider)
            *object = static_cast<IServiceProvider*>(this);
        else if (iid == IID_IFolderView)
            *object = static_cast<IFolderView*>(this);
        else
            return *object = nullptr, E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    IFACEMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    IFACEMETHODIMP_(ULONG) Release() override { return --references_; }
    IFACEMETHODIMP QueryService(REFGUID service, REFIID iid, void** object) override {
        if (service != SID_SFolderView) return *object = nullptr, E_NOINTERFACE;
        return QueryInterface(iid, object);
    }
    IFACEMETHODIMP GetFolder(REFIID iid, void** object) override { return folder_->QueryInterface(iid, object); }
    IFACEMETHODIMP GetCurrentViewMode(UINT*) override { return E_NOTIMPL; }
    IFACEMETHODIMP SetCurrentViewMode(UINT) override { return E_NOTIMPL; }
    IFACEMETHODIMP Item(int, PITEMID_CHILD*) override { return E_NOTIMPL; }
    IFACEMETHODIMP ItemCount(UINT, int*) override { return E_NOTIMPL; }
    IFACEMETHODIMP Items(UINT, REFIID, void**) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetSelectionMarkedItem(int*) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetFocusedItem(int*) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetItemPosition(PCUITEMID_CHILD, POINT*) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetSpacing(POINT*) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetDefaultSpacing(POINT*) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetAutoArrange() override { return E_NOTIMPL; }
    IFACEMETHODIMP SelectItem(int, DWORD) override { return E_NOTIMPL; }
    IFACEMETHODIMP SelectAndPositionItems(UINT, PCUITEMID_CHILD_ARRAY, POINT*, DWORD) override { return E_NOTIMPL; }

private:
    ULONG references_ = 1;
    IShellItem* folder_;
};

// What the explorer hands over for the desktop's background and some folders': an array of no item.
class EmptyItems final : public IShellItemArray {
public:
    IFACEMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IShellItemArray) return *object = nullptr, E_NOINTERFACE;
        *object = this;
        return S_OK;
    }
    IFACEMETHODIMP_(ULONG) AddRef() override { return 1; }
    IFACEMETHODIMP_(ULONG) Release() override { return 1; }
    IFACEMETHODIMP BindToHandler(IBindCtx*, REFGUID, REFIID, void**) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetPropertyStore(GETPROPERTYSTOREFLAGS, REFIID, void**) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetPropertyDescriptionList(REFPROPERTYKEY, REFIID, void**) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetAttributes(SIATTRIBFLAGS, SFGAOF, SFGAOF*) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetCount(DWORD* count) override { return *count = 0, S_OK; }
    IFACEMETHODIMP GetItemAt(DWORD, IShellItem** item) override { return *item = nullptr, E_INVALIDARG; }
    IFACEMETHODIMP EnumItems(IEnumShellItems** items) override { return *items = nullptr, E_NOTIMPL; }
};

}  // namespace zv::test
