pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Edits a session length: a preset chip, a typed length ("1h 30m") or "until"
// a clock time. Every length it reports is clamped to 10–720 minutes.
Column {
    id: picker

    property int minutes: 120
    property string mode: Formats.isSessionPreset(minutes) ? "preset" : "custom"
    property string customText: Formats.isSessionPreset(minutes) ? "" : String(minutes)
    // When the session would start: the running block's end when one runs.
    property double start: Formats.ceilToMinute(Day.sessionStart())
    property string untilTime: Formats.defaultUntilClock(start)

    readonly property int parsedCustom: Formats.parseDuration(customText)
    readonly property bool unclear: mode === "custom" && customText.trim() !== "" && parsedCustom < 0

    signal lengthChosen(int minutes)

    objectName: "sessionLengthPicker"
    spacing: 12
    width: parent ? parent.width : implicitWidth

    function report(value) {
        if (value !== minutes)
            lengthChosen(value);
    }

    function refreshStart() {
        start = Formats.ceilToMinute(Day.sessionStart());
    }

    function followUntil() {
        if (mode !== "until")
            return;
        const until = Formats.minutesUntilClock(start, untilTime);
        if (until > 0 && until !== minutes)
            lengthChosen(Formats.clampSessionMinutes(until));
    }

    onStartChanged: followUntil()
    onUntilTimeChanged: followUntil()
    onModeChanged: followUntil()

    Timer {
        interval: 30000
        repeat: true
        running: picker.visible
        onTriggered: picker.refreshStart()
    }

    Flow {
        id: chips

        width: parent.width
        spacing: 8
        Accessible.role: Accessible.Grouping
        Accessible.name: Messages.t("session.howLong")

        Repeater {
            model: Formats.sessionPresets

            delegate: LengthChip {
                id: preset

                required property int modelData

                objectName: "preset-" + preset.modelData
                text: Formats.sessionLength(preset.modelData)
                checked: picker.mode === "preset" && picker.minutes === preset.modelData
                onClicked: {
                    picker.mode = "preset";
                    picker.report(preset.modelData);
                }
            }
        }

        LengthChip {
            objectName: "lengthCustom"
            iconText: "✏️"
            text: Messages.t("session.custom")
            checked: picker.mode === "custom"
            onClicked: {
                picker.mode = "custom";
                if (picker.customText === "")
                    picker.customText = String(picker.minutes);
                customField.forceActiveFocus();
            }
        }

        LengthChip {
            objectName: "lengthUntil"
            iconText: "🕒"
            text: Messages.t("session.until")
            checked: picker.mode === "until"
            onClicked: {
                picker.mode = "until";
                untilField.forceActiveFocus();
            }
        }
    }

    Column {
        visible: picker.mode === "custom"
        width: parent.width
        spacing: 6

        FieldLabel {
            text: Messages.t("session.customLabel")
        }

        QmTextField {
            id: customField

            objectName: "customLength"
            width: Math.min(parent.width, 280)
            text: picker.customText
            placeholderText: Messages.t("session.customPlaceholder")
            Accessible.name: Messages.t("session.customLabel")
            background: Rectangle {
                radius: 12
                color: Theme.surface
                border.width: customField.activeFocus || picker.unclear ? 2 : 1
                border.color: picker.unclear ? Theme.coralStrong : customField.activeFocus ? Theme.teal : Theme.border
            }
            onTextEdited: {
                picker.customText = text;
                const parsed = Formats.parseDuration(text);
                if (parsed > 0)
                    picker.report(Formats.clampSessionMinutes(parsed));
            }
        }
    }

    Column {
        visible: picker.mode === "until"
        width: parent.width
        spacing: 6

        FieldLabel {
            text: Messages.t("session.untilLabel")
        }

        QmTextField {
            id: untilField

            objectName: "untilTime"
            width: 120
            text: picker.untilTime
            inputMethodHints: Qt.ImhTime
            validator: RegularExpressionValidator {
                regularExpression: /^([01]?\d|2[0-3]):?[0-5]?\d?$/
            }
            Accessible.name: Messages.t("session.untilLabel")
            // A cleared or half-typed time changes nothing.
            onTextEdited: {
                if (/^([01]\d|2[0-3]):[0-5]\d$/.test(text))
                    picker.untilTime = text;
            }
        }
    }

    Text {
        objectName: "lengthStatus"
        width: parent.width
        text: picker.unclear ? Messages.t("session.customUnclear") : Messages.t("session.lengthAndEnd", {
            "length": Formats.sessionLength(picker.minutes),
            "time": Formats.clock(picker.start + picker.minutes * 60000)
        })
        color: picker.unclear ? Theme.coralStrong : Theme.textMuted
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.smallSize
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
