// The navigator tree of a document window: one node per screen of the
// screen table, nested by level, in table order. A node's absolute index
// (its position in the fully expanded tree) is its row in the table, so
// Prev and Next walk the table whatever is expanded.
#pragma once

#include <QTreeWidget>
#include <vector>

class TNavigatorTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TNavigatorTree(QWidget* Parent = nullptr);

    int NodeCount() const { return static_cast<int>(nodes_.size()); }
    // The node at an absolute index, or nullptr.
    QTreeWidgetItem* Node(int Index) const;
    // The absolute index of a node, or -1.
    int IndexOf(const QTreeWidgetItem* Node) const;
    // The absolute index of the selected node, or -1.
    int SelectedIndex() const;
    // Selects the node at Index and keeps it visible, expanding its parents.
    void SelectIndex(int Index);
    // The screen id a node stands for.
    static int ScreenId(const QTreeWidgetItem* Node);

    // The node pictures: a page for a node without children, a closed and
    // an open book for a collapsed and an expanded one.
    static QIcon NodeIcon(int Image);

private:
    void UpdateIcon(QTreeWidgetItem* Node);
    std::vector<QTreeWidgetItem*> nodes_;
};
