// The screen classes of the program, by the class names of the screen
// table. The document window's factory asks it for the class of a screen id.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "screens/framework/EntryForm.h"

class QWidget;

// Creates a screen inside Panel: constructed, wired (FormCreate), shown and
// loaded, as CreateScreen does.
using TScreenMaker = std::function<TfEntryForm*(IDocumentHost& Host, QWidget* Panel)>;

class TScreenRegistry {
public:
    void Register(std::string ClassName, TScreenMaker Maker) { makers_[std::move(ClassName)] = std::move(Maker); }
    template <class T>
    void Add(std::string ClassName) {
        Register(std::move(ClassName), [](IDocumentHost& Host, QWidget* Panel) -> TfEntryForm* {
            return CreateScreen<T>(Host, Panel);
        });
    }
    // The maker of a class, or nullptr.
    const TScreenMaker* Find(std::string_view ClassName) const {
        auto it = makers_.find(ClassName);
        return it == makers_.end() ? nullptr : &it->second;
    }
    size_t Size() const { return makers_.size(); }

private:
    std::map<std::string, TScreenMaker, std::less<>> makers_;
};
