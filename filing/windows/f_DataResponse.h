// A check list of pending documents. It is created at start-up and never
// shown; it owns the reply tree it is given.
#pragma once

#include <QDialog>
#include <memory>

class QListWidget;
class TXMLObject;

namespace fbi {

class TfDataResponse : public QDialog {
    Q_OBJECT
public:
    explicit TfDataResponse(QWidget* Parent = nullptr);
    ~TfDataResponse() override;

    QListWidget* chklPendingDocuments;
    // The object the form holds, freed with it; may be empty.
    std::unique_ptr<TXMLObject> Held;
};

}  // namespace fbi
