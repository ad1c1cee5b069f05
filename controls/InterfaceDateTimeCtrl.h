#pragma once

#include "controls/DateTimeInfo.h"
#include "controls/InterfaceControl.h"

class QCheckBox;
class QDateTimeEdit;

// A date and time picker with the custom one-pixel frame. It shows the
// current date and time (or the one fixed with SetFixedPickerDateTime) in
// its format: the short date with a four-digit year, the long date, the
// time, the short date and the time, or a custom format. A calendar drops
// down when the format allows one; otherwise up-down buttons change the
// field at the cursor.
//
// `ShowNone` puts a check box before the field, as the platform's picker
// does: unchecked, the field shows its value greyed and cannot be edited,
// which stands for "no date".
class CInterfaceDateTimeCtrl : public CInterfaceControl, public CDateTimeDefinition
{
public:
    // Copies a date-time definition and gives it its default height; false
    // for another kind's record.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override { return m_info; }
    QString GetClassName() const override { return QStringLiteral("SysDateTimePick32"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // A tab stop that starts a group.
    quint32 GetStyle(IControlHost& window) override;
    // The sunken frame, which Initialize turns into the custom frame.
    quint32 GetExStyle(IControlHost& window) override;
    // Sets the display format, the calendar or the up-down buttons, the
    // check box of `ShowNone` and the custom frame (insets 3, 2, -2, -2).
    int Initialize() override;

    // Whether a calendar drops down: `AllowCalendar`, always false for the
    // time format.
    bool CalendarAllowed() const;
    // The Qt display format the picker was given.
    const QString& DisplayFormat() const { return m_displayFormat; }
    QDateTimeEdit* Edit() const;
    // The check box of `ShowNone`, or null.
    QCheckBox* NoneCheck() const;

private:
    // The display format of the definition in the widget's locale.
    QString WantedFormat() const;

    CDateTimeInfo m_info;
    QString m_displayFormat;
};
