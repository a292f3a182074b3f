/*
 * Builds the tree with one node per row of the screen table and keeps nodes_ in table order, so a
 * row number finds its node directly. Each node carries its screen id as item data; the way back
 * goes from that id through the table to a row, which is then checked against nodes_. The pictures
 * follow the child count and the expanded state, renewed by the expand and collapse signals. The
 * tree owns the items, so the pointers in nodes_ hold only while no node is deleted.
 */
#include "shell/Navigator.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "screens/framework/ScreenTable.h"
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
        // Cuts the open path back to this row's ancestors: with A and B open and a row of level 1,
        // only A stays and the new node goes under it. A row may lie at most one level deeper than
        // the row before, as a larger step would pad the path with null parents.
        parents.resize(static_cast<size_t>(row.Level));
        QTreeWidgetItem* node = parents.empty() ? new QTreeWidgetItem(this) : new QTreeWidgetItem(parents.back());
        node->setText(0, QString::fromLatin1(row.NodeText));
        node->setData(0, IdRole, row.Id);
        nodes_.push_back(node);
        parents.push_back(node);
    }
    // Only now is each child count final; an icon set inside the loop above would show a page for
    // a node whose children come later.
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
    // The node must be the very one kept at that row, so a node of another tree gives -1 even when
    // its id is in the table.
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

int TNavigatorTree::NodeImage(const QTreeWidgetItem* Node) {
    return Node->childCount() == 0 ? 0 : Node->isExpanded() ? 2 : 1;
}

void TNavigatorTree::UpdateIcon(QTreeWidgetItem* Node) { Node->setIcon(0, NodeIcon(NodeImage(Node))); }

bool TNavigatorTree::LabelIsCut(const QTreeWidgetItem* Node) const {
    const QModelIndex index = indexFromItem(Node);
    if (!index.isValid()) return false;
    const QRect rect = visualRect(index);
    // A node under a collapsed parent has no rectangle and counts as not cut.
    if (rect.isEmpty()) return false;
    // The label needs its delegate's width from where the node starts; the
    // view shows up to its right edge.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int needed = itemDelegateForIndex(index)->sizeHint(option, index).width();
    // The right edge of a QRect is its last pixel, hence the + 1. A node starting at 25 that needs
    // 120 reaches 145: cut when row and viewport end at 130, whole when they end at 145.
    return rect.left() + needed > std::min(rect.right() + 1, viewport()->width());
}

bool TNavigatorTree::viewportEvent(QEvent* E) {
    if (E->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(E);
        const QTreeWidgetItem* node = itemAt(help->pos());
        if (node && LabelIsCut(node))
            QToolTip::showText(help->globalPos(), node->text(0), viewport(), visualItemRect(node));
        else
            QToolTip::hideText();
        // Handled in both cases, so the base class shows no tooltip of its own.
        return true;
    }
    return QTreeWidget::viewportEvent(E);
}

QIcon TNavigatorTree::NodeIcon(int Image) {
    static QIcon icons[3];
    // The three icons are drawn together on the first call, so a null first one means none exists
    // yet.
    if (icons[0].isNull()) {
        const QColor purple(0x80, 0x00, 0x80), dark(0x40, 0x00, 0x40);
        for (int i = 0; i < 3; ++i) {
            QPixmap pm(16, 16);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            if (i == 0) {   // a page with lines
                p.setPen(QColor(0x60, 0x60, 0x60));
                p.setBrush(Qt::white);
                p.drawRect(3, 1, 10, 14);
                p.setPen(purple);
                for (int y = 4; y <= 12; y += 3) p.drawLine(5, y, 11, y);
            } else if (i == 1) {   // a closed book, solid, marked "+"
                p.setPen(dark);
                p.setBrush(purple);
                p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
                p.setPen(QPen(Qt::white, 2));
                p.drawLine(QPointF(5, 8), QPointF(11, 8));
                p.drawLine(QPointF(8, 5), QPointF(8, 11));
            } else {   // an open book, white pages, marked "-"
                p.setPen(QPen(dark, 1.2));
                p.setBrush(Qt::white);
                p.drawPolygon(QPolygonF({QPointF(0.5, 2.5), QPointF(8, 4.5), QPointF(8, 15), QPointF(0.5, 13)}));
                p.drawPolygon(QPolygonF({QPointF(15.5, 2.5), QPointF(8, 4.5), QPointF(8, 15), QPointF(15.5, 13)}));
                p.setPen(QPen(purple, 2));
                p.drawLine(QPointF(2.5, 8.5), QPointF(6, 9.3));
                p.drawLine(QPointF(10, 9.3), QPointF(13.5, 8.5));
            }
            p.end();
            icons[i] = QIcon(pm);
        }
    }
    return icons[std::clamp(Image, 0, 2)];
}
