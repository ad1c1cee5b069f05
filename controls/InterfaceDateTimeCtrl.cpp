#include "controls/InterfaceDateTimeCtrl.h"

#include "controls/DateTimeFormat.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QStyleOptionSpinBox>

// The widget of a live picker: a date-time editor that can carry the check
// box of `ShowNone` before its field.
class CDateTimeWidget : public QDateTimeEdit
{
public:
    explicit CDateTimeWidget(QWidget* parent) : QDateTimeEdit(parent) {}

    QCheckBox* NoneCheck() const { return m_check; }

    // Puts the check box before the field, checked: the picker starts with
    // a date, as the platform's does.
    void AddNoneCheck()
    {
        if (m_check)
            return;
        m_check = new QCheckBox(this);
        m_check->setChecked(true);
        m_check->setFocusPolicy(Qt::NoFocus);
        QObject::connect(m_check, &QCheckBox::toggled, this, [this](bool checked) { ShowValue(checked); });
        PlaceCheck();
        m_check->show();
    }

protected:
    // The editor lays its field and buttons out in the style option's
    // rectangle; narrowed to the contents rectangle, they stay inside the
    // custom frame, whose insets are the widget's contents margins.
    void initStyleOption(QStyleOptionSpinBox* option) const override
    {
        QDateTimeEdit::initStyleOption(option);
        option->rect = contentsRect();
    }
    // Without its own frame the editor leaves the band around its field
    // unpainted; it takes the field's colour, as the platform's picker does.
    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter painter(this);
            painter.fillRect(contentsRect(), palette().base());
        }
        QDateTimeEdit::paintEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QDateTimeEdit::resizeEvent(event);
        PlaceCheck();
    }
    void changeEvent(QEvent* event) override
    {
        QDateTimeEdit::changeEvent(event);
        // The frame shows the new state at once rather than at the next paint.
        if (event->type() == QEvent::EnabledChange)
            repaint();
    }

private:
    // The check box sits at the start of the field, which leaves room for it.
    void PlaceCheck()
    {
        if (!m_check)
            return;
        QLineEdit* line = lineEdit();
        const QSize size = m_check->sizeHint();
        const QRect field = line->geometry();
        m_check->setGeometry(field.left() + 2, field.top() + (field.height() - size.height()) / 2, size.width(),
                             size.height());
        line->setTextMargins(size.width() + 2, 0, 0, 0);
        m_check->raise();
    }

    // Unchecked, the value stays visible but greyed and cannot be changed.
    void ShowValue(bool shown)
    {
        setReadOnly(!shown);
        QPalette palette = lineEdit()->palette();
        palette.setColor(QPalette::Text, palette.color(shown ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        lineEdit()->setPalette(palette);
        update();
    }

    QPointer<QCheckBox> m_check;
};

bool CInterfaceDateTimeCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CDateTimeInfo::kKind)
        return false;
    m_info = static_cast<const CDateTimeInfo&>(info);
    CompleteDefinition(m_info);
    return true;
}

QWidget* CInterfaceDateTimeCtrl::CreateWidget(QWidget* parent)
{
    return new CDateTimeWidget(parent);
}

quint32 CInterfaceDateTimeCtrl::GetStyle(IControlHost& /*window*/)
{
    return kStyleGroup | kStyleTabStop;
}

quint32 CInterfaceDateTimeCtrl::GetExStyle(IControlHost& /*window*/)
{
    return kExStyleClientEdge;
}

bool CInterfaceDateTimeCtrl::CalendarAllowed() const
{
    return m_info.AllowCalendar && m_info.Format != kFormatTime;
}

QDateTimeEdit* CInterfaceDateTimeCtrl::Edit() const
{
    return qobject_cast<QDateTimeEdit*>(Widget());
}

QCheckBox* CInterfaceDateTimeCtrl::NoneCheck() const
{
    auto* widget = dynamic_cast<CDateTimeWidget*>(Widget());
    return widget != nullptr ? widget->NoneCheck() : nullptr;
}

QString CInterfaceDateTimeCtrl::WantedFormat() const
{
    const QLocale locale = Widget()->locale();
    switch (m_info.Format) {
    case kFormatCustom:
        return TranslatePickerFormat(m_info.CustomFormat).QtFormat;
    case kFormatLongDate:
        return PickerLongDateFormat(locale);
    case kFormatTime:
        return PickerTimeFormat(locale);
    case kFormatDateTime:
        return PickerDateTimeFormat(locale);
    case kFormatShortDate:
    default:
        return PickerShortDateFormat(locale);
    }
}

int CInterfaceDateTimeCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1)
        return -1;
    auto* edit = dynamic_cast<CDateTimeWidget*>(Widget());
    if (edit == nullptr)
        return -1;
    // The time format never drops a calendar down.
    if (m_info.Format == kFormatTime)
        m_info.AllowCalendar = false;
    edit->setCalendarPopup(CalendarAllowed());
    edit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);

    const QString wanted = WantedFormat();
    edit->setDisplayFormat(wanted);
    if (edit->displayFormat() != wanted) {
        // Qt refuses a format without any date or time field; the picker
        // then shows the short date rather than an empty field.
        const QString fallback = PickerShortDateFormat(edit->locale());
        edit->setDisplayFormat(fallback);
        if (IControlHost* window = Window())
            window->DiagnoseLayout(*this, QStringLiteral("The date-time control \"%1\" cannot show the format \"%2\", which "
                                                  "has no date or time field; it shows the short date")
                                       .arg(m_info.Id, m_info.CustomFormat));
    }
    m_displayFormat = edit->displayFormat();
    edit->setDateTime(PickerNow());
    if (m_info.ShowNone)
        edit->AddNoneCheck();

    SetFrame(m_info.BorderColor, CFrameInsets{3, 2, -2, -2});
    AdoptFrame();
    return 0;
}
