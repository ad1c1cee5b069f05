#pragma once

#include "controls/ComboBoxInfo.h"
#include "controls/FieldBackground.h"
#include "controls/InterfaceControl.h"

#include <QColor>
#include <QPalette>
#include <QString>
#include <optional>

class QComboBox;
class QPainter;

// A drop-down string list whose items may show an image in front, on a
// QComboBox with the custom one-pixel frame. It is a drop-down list, or an
// editable box with a list when the definition allows editing.
//
// The platform's combo box takes the height of its window as the extent of
// its dropped-down list; the widget keeps the closed box's height and the
// list drops down to the bottom of that extent. A combo box that draws its
// own items (no owner draw asked for) shows an image column when it has
// images; an item names its image with the marker in its stored text, and
// only the text before the marker is shown.
class CInterfaceComboBoxCtrl : public CInterfaceControl, public CComboBoxDefinition
{
public:
    CInterfaceComboBoxCtrl() = default;
    // Deletes the widget while the whole control still lives: the widget's
    // item drawing and painting call back into the control.
    ~CInterfaceComboBoxCtrl() override;

    // Copies a combo box definition and gives it its drop-down extent;
    // false for another kind's record.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override { return m_info; }
    const CComboBoxInfo& Definition() const { return m_info; }
    QString GetClassName() const override { return QStringLiteral("COMBOBOX"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // Starts a group and is a tab stop; the border it draws around itself
    // becomes the custom frame.
    quint32 GetStyle(IControlHost& window) override;
    // Numbers the images, adds the items in `Id` order (sorted by text with
    // `AutoSort`) and sets up the frame in the border colour.
    int Initialize() override;
    // Adds "<Id> item 1" to "<Id> item 3" to a combo box without items and
    // chooses the first, so that the closed box shows it.
    bool FillSampleItems() override;
    // The combo box's window is as tall as its drop-down extent: the window
    // anchors it so, and a height it gives becomes the extent while the
    // closed box keeps its own.
    QRect NativeRect() const override;
    void SetNativeRect(const QRect& rect) override;

    // Adds an item that shows an image, as the extended combo box's
    // insertion does: the stored text is the text, the marker and the image
    // number. Only a combo box with images takes it; the new index, or -1.
    int InsertItemWithImage(const QString& text, int imageNumber);

    // Whether the control draws its items itself (no owner draw asked for).
    bool IsSelfDrawn() const { return m_selfDrawn; }
    bool HasImages() const { return m_hasImages; }
    // The height of an item: the height of "Ap" in the dialog font plus 2;
    // with images, at least the first image's height, plus 1.
    int ItemHeight() const;
    // The height of the closed box: an item and the frame around it.
    int ClosedHeight() const;
    // The height of the combo box's window: the closed box and its list.
    int DropDownExtent() const { return m_dropDownExtent; }
    // Draws an item the way the self-drawn combo box does: the fill, the
    // text cut at the marker, and the image of the marker's number in the
    // image column.
    void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected) const;
    // The stored text of an item (with the marker and image number, if any);
    // the shown text is the part before the marker.
    QString ItemText(int index) const;
    // The `Id` an item was added with; empty for items added otherwise.
    QString ItemId(int index) const;
    // The colour of the frame: the definition's border colour, or the
    // accent colour.
    CArgb BorderColor() const;
    QComboBox* Combo() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the box the background the window's colour query answers, or
    // its own again: run as the box paints, so that re-enabling the box
    // undoes the colour it took while disabled.
    void SyncBackground();
    // Adds items in one go (much faster than one at a time for long
    // lists): stored texts and their `Id`s, sorted by shown text with
    // `AutoSort`.
    void AddItems(const CStringItemList& items);

    CComboBoxInfo m_info;
    bool m_selfDrawn = false;
    bool m_hasImages = false;
    int m_dropDownExtent = 0;
    // The height of the closed box.
    int m_closedHeight = 0;
    CFieldBackground m_background;
};
