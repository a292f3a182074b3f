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

    // The node pictures: image 0, a page, for a node without children;
    // image 1, a closed purple book marked "+", for a collapsed node; image
    // 2, an open white book marked "-", for an expanded one.
    static QIcon NodeIcon(int Image);
    // The image a node shows now (0, 1 or 2).
    static int NodeImage(const QTreeWidgetItem* Node);
    // Whether the navigator's width cuts the node's label (then the label
    // shows in full as the node's tooltip).
    bool LabelIsCut(const QTreeWidgetItem* Node) const;

protected:
    bool viewportEvent(QEvent* E) override;

private:
    void UpdateIcon(QTreeWidgetItem* Node);
    std::vector<QTreeWidgetItem*> nodes_;
};
