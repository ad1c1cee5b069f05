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

#include <optional>

// The widget of a live picker: a date-time editor that can carry the check
// box of `ShowNone` before its field.
class CDateTimeWidget : public QDateTimeEdit
{
    // The sunken edge of the platform's picker, inside which it draws its text.
    static constexpr int kClientEdge = 2;

public:
    explicit CDateTimeWidget(QWidget* parent) : QDateTimeEdit(parent) {}

    QCheckBox* NoneCheck() const { return m_check; }

    // Shows `text` whatever the date, as the platform's picker shows a
    // format without any field. The picker keeps its date, its buttons and
    // its calendar; typing changes nothing, since no text is a field.
    void ShowLiteralText(const QString& text) { m_literalText = text; }

    // Puts the text field where the platform's picker draws its text: in
    // the client area inside the sunken edge the control is made with, from
    // its left up to the buttons, the same in both kinds of picker. Qt lays
    // the field of a calendar picker out from the whole widget but that of
    // an up-down picker from the style option's rectangle, which the style
    // measures from its own corner, so on their own the two disagree.
    void PlaceField()
    {
        QLineEdit* line = lineEdit();
        const QRect client = rect().adjusted(kClientEdge, kClientEdge, -kClientEdge, -kClientEdge);
        int right = line->geometry().right();
        if (!calendarPopup()) {
            // The buttons as they are drawn: the style's rectangle for an
            // option at the origin, moved to the option's corner.
            QStyleOptionSpinBox option;
            initStyleOption(&option);
            const QPoint corner = option.rect.topLeft();
            option.rect.moveTopLeft(QPoint(0, 0));
            const QRect up = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
            right = up.translated(corner).left() - 1;
        }
        line->setGeometry(QRect(QPoint(client.left(), client.top()), QPoint(right, client.bottom())));
        PlaceCheck();
    }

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
    QString textFromDateTime(const QDateTime& dateTime) const override
    {
        return m_literalText ? *m_literalText : QDateTimeEdit::textFromDateTime(dateTime);
    }
    // Text without fields cannot be typed over, and reading it back keeps
    // the date the picker holds.
    QValidator::State validate(QString& input, int& position) const override
    {
        if (m_literalText)
            return input == *m_literalText ? QValidator::Acceptable : QValidator::Invalid;
        return QDateTimeEdit::validate(input, position);
    }
    QDateTime dateTimeFromText(const QString& text) const override
    {
        return m_literalText ? dateTime() : QDateTimeEdit::dateTimeFromText(text);
    }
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
        PlaceField();
    }
    void changeEvent(QEvent* event) override
    {
        QDateTimeEdit::changeEvent(event);
        // Qt lays the field out again when the style changes.
        if (event->type() == QEvent::StyleChange)
            PlaceField();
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
    std::optional<QString> m_literalText;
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

    const CPickerFormat custom = TranslatePickerFormat(m_info.CustomFormat);
    if (m_info.Format == kFormatCustom && !custom.HasField) {
        // Qt refuses a format without any date or time field, which the
        // platform's picker shows as its plain text: the editor keeps a
        // format of its own for the date it still holds, and shows the text.
        edit->ShowLiteralText(custom.LiteralText);
        edit->setDisplayFormat(PickerShortDateFormat(edit->locale()));
    } else {
        edit->setDisplayFormat(WantedFormat());
    }
    m_displayFormat = edit->displayFormat();
    edit->setDateTime(PickerNow());
    if (m_info.ShowNone)
        edit->AddNoneCheck();

    SetFrame(m_info.BorderColor, CFrameInsets{3, 2, -2, -2});
    AdoptFrame();
    // Turning the editor's own frame off laid its field out anew.
    edit->PlaceField();
    return 0;
}
