/*
 * Builds a dialog around an empty list and frees the tree it holds.
 */
#include "filing/windows/f_DataResponse.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "model/XMLObject.h"

namespace fbi {

TfDataResponse::TfDataResponse(QWidget* Parent) : QDialog(Parent) {
    setObjectName("fDataResponse");
    setWindowTitle("fDataResponse");
    chklPendingDocuments = new QListWidget(this);
    chklPendingDocuments->setObjectName("chklPendingDocuments");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chklPendingDocuments);
}

// Defined here, where TXMLObject is a complete type, because unique_ptr needs that to delete Held.
TfDataResponse::~TfDataResponse() = default;

}  // namespace fbi
