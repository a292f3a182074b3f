#include "shell/Navigator.h"

#include <QHeaderView>
#include <QPainter>
#include <algorithm>

#include "screens/ScreenTable.h"
#include "controls/Theme.h"

namespace {
constexpr int IdRole = Qt::UserRole + 1;
}

TNavigatorTree::TNavigatorTree(QWidget* Parent) : QTreeWidget(Parent) {
    setObjectName("TreeView1");
    setColumnCount(1);
    header()->hide();
    setRootIsDecorated(false);
    setIndentation(25);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    setExpandsOnDoubleClick(true);
    // No lines and no expand buttons: the node pictures show what is open.
    setStyleSheet("QTreeView::branch { image: none; border-image: none; }");
    setFont(theme::DefaultFont(9));
    // The selection stays visible when the tree loses the focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);

    std::vector<QTreeWidgetItem*> parents;   // the open node of each level
    nodes_.reserve(ScreenCount);
    for (const TScreenInfo& row : ScreenTable) {
        parents.resize(static_cast<size_t>(row.Level));
        QTreeWidgetItem* node = parents.empty() ? new QTreeWidgetItem(this) : new QTreeWidgetItem(parents.back());
        node->setText(0, QString::fromLatin1(row.NodeText));
        node->setData(0, IdRole, row.Id);
        nodes_.push_back(node);
        parents.push_back(node);
    }
    for (QTreeWidgetItem* node : nodes_) UpdateIcon(node);
    connect(this, &QTreeWidget::itemExpanded, this, &TNavigatorTree::UpdateIcon);
    connect(this, &QTreeWidget::itemCollapsed, this, &TNavigatorTree::UpdateIcon);
}

QTreeWidgetItem* TNavigatorTree::Node(int Index) const {
    return Index >= 0 && Index < NodeCount() ? nodes_[static_cast<size_t>(Index)] : nullptr;
}

int TNavigatorTree::IndexOf(const QTreeWidgetItem* Node) const {
    if (!Node) return -1;
    const int i = ScreenIndexOfId(ScreenId(Node));
    return i >= 0 && i < NodeCount() && nodes_[static_cast<size_t>(i)] == Node ? i : -1;
}

int TNavigatorTree::SelectedIndex() const { return IndexOf(currentItem()); }

void TNavigatorTree::SelectIndex(int Index) {
    QTreeWidgetItem* node = Node(Index);
    if (!node) return;
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) p->setExpanded(true);
    setCurrentItem(node);
    scrollToItem(node);
}

int TNavigatorTree::ScreenId(const QTreeWidgetItem* Node) { return Node ? Node->data(0, IdRole).toInt() : 0; }

void TNavigatorTree::UpdateIcon(QTreeWidgetItem* Node) {
    Node->setIcon(0, NodeIcon(Node->childCount() == 0 ? 0 : Node->isExpanded() ? 2 : 1));
}

QIcon TNavigatorTree::NodeIcon(int Image) {
    static QIcon icons[3];
    if (icons[0].isNull()) {
        for (int i = 0; i < 3; ++i) {
            QPixmap pm(16, 16);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            if (i == 0) {   // a page with lines
                p.setPen(QColor(0x60, 0x60, 0x60));
                p.setBrush(Qt::white);
                p.drawRect(3, 1, 10, 14);
                p.setPen(QColor(0x80, 0x00, 0x80));
                for (int y = 4; y <= 12; y += 3) p.drawLine(5, y, 11, y);
            } else if (i == 1) {   // a closed book
                p.setPen(QColor(0x40, 0x00, 0x40));
                p.setBrush(QColor(0x80, 0x00, 0x80));
                p.drawRect(3, 1, 10, 14);
                p.setPen(Qt::white);
                p.drawLine(5, 1, 5, 15);
            } else {   // an open book
                p.setPen(QColor(0x40, 0x00, 0x40));
                p.setBrush(Qt::white);
                p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(8, 5), QPoint(8, 15), QPoint(1, 13)}));
                p.drawPolygon(QPolygon({QPoint(15, 3), QPoint(8, 5), QPoint(8, 15), QPoint(15, 13)}));
            }
            p.end();
            icons[i] = QIcon(pm);
        }
    }
    return icons[std::clamp(Image, 0, 2)];
}
