#pragma once

#include "definitions/ControlInfo.h"

#include <QImage>
#include <QJsonArray>
#include <map>
#include <memory>

// Owner-draw styles shared by the combo box and the list box.
enum EOwnerDraw : int
{
    kOwnerDrawNone = 0,
    kOwnerDrawFixed = 1,
    kOwnerDrawVariable = 2,
};

// A drop-down string list whose items may show an image in front.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceComboBoxCtrl takes these names from it.
struct CComboBoxDefinition
{
    struct CImageEntry
    {
        QString Id;
        std::shared_ptr<QImage> Image;
        // -1 until the control numbers its images.
        int ImageNumber = -1;
    };

    struct CComboBoxInfo : CControlInfoOf<EControlKind::ComboBox>
    {
        void DescribeKind(QJsonObject& out) const override;

        bool AcceptFiles = false;
        bool AllowEdit = false;
        // ARGB; 0 means none: the border takes the accent colour.
        CArgb BorderColor;
        bool AutoSort = false;
        int OwnerDraw = kOwnerDrawNone;
        // Ordered by `Id` in ordinal string order; a repeated `Id` replaces the earlier image.
        std::map<QString, CImageEntry> Images;
        // `Id` to text, ordered by `Id` in ordinal string order; a repeated
        // `Id` keeps the first item.
        std::map<QString, QString> Items;
    };
};

// The items of a combo box or list box in `Id` order, as [{"Id", "Text"}].
QJsonArray DescribeStringItems(const std::map<QString, QString>& items);
