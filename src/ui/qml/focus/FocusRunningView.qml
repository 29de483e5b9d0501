pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Quillmoth

// The running block: what it is about, the shrinking disc, the controls and
// the one card the moment calls for (bell, breadcrumb, task or habit).
Column {
    id: view

    // The block; the disc and digits alone read the clock's per-second values.
    readonly property block block: Day.activeBlock
    readonly property int workKind: block.workKind
    readonly property bool isWork: workKind === WorkKind.Project || workKind === WorkKind.Tasks || workKind === WorkKind.Task
    readonly property int phase: block.phase
    readonly property int minutesLeft: Day.remainingMinutes
    property bool wrapMode: false
    // Kept here so a note being typed survives the card hiding at the bell.
    property string breadcrumb: ""

    readonly property bool showBell: isWork && phase === Phase.Bell && !wrapMode
    readonly property bool showBreadcrumb: workKind === WorkKind.Project && (wrapMode || phase === Phase.WrapUp)
    readonly property bool showTaskWrap: (workKind === WorkKind.Tasks || workKind === WorkKind.Task) && wrapMode
    readonly property bool showHabit: workKind === WorkKind.Habit && (phase === Phase.Bell || wrapMode)

    // The card that appeared last, for the screen to scroll into view; it
    // may appear while the view is still being built.
    property Item shownCard: null

    objectName: "focusRunning"
    spacing: 24

    function enterWrapMode() {
        wrapMode = true;
        breadcrumbFocus.politely = false;
        breadcrumbFocus.restart();
    }

    function wrapUpOrFinish() {
        if (isWork)
            enterWrapMode();
        else
            Day.finishActive("completed");
    }

    function extend() {
        Day.extend();
        wrapMode = false;
    }

    // A text field, text area or select has the keyboard.
    function typingNow() {
        for (let item = view.Window.activeFocusItem; item; item = item.parent) {
            if (item.cursorPosition !== undefined || (item.popup !== undefined && item.currentIndex !== undefined))
                return true;
        }
        return false;
    }

    function promptAtWrapUp() {
        if (phase === Phase.WrapUp && workKind === WorkKind.Project) {
            breadcrumbFocus.politely = true;
            breadcrumbFocus.restart();
        }
    }

    onPhaseChanged: promptAtWrapUp()
    Component.onCompleted: promptAtWrapUp()

    // After the card is drawn; the automatic prompt leaves a typist alone.
    Timer {
        id: breadcrumbFocus

        property bool politely: false

        interval: 30
        onTriggered: {
            const card = breadcrumbCards.itemAt(0) as BreadcrumbCard;
            if (!card || (politely && view.typingNow()))
                return;
            card.takeFocus();
        }
    }

    FocusKeys {
        window: view.Window.window
        enabled: view.visible && Day.awayGapMs <= 0 && !Day.sessionPromptOpen
        onTogglePause: Day.togglePause()
        onExtend: view.extend()
        onWrapUp: view.wrapUpOrFinish()
        onSkip: Day.finishActive("skipped")
    }

    Item {
        width: parent.width
        height: Math.max(pill.height, actions.height)

        Rectangle {
            id: pill

            objectName: "focusBlockPill"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(28 + pillDot.width + pillIcon.implicitWidth + pillTitle.implicitWidth + 2 * pillRow.spacing, parent.width - actions.width - 12)
            height: 36
            radius: 18
            color: Theme.surface
            border.color: Theme.border
            Accessible.role: Accessible.StaticText
            Accessible.name: view.block.title || ""

            Row {
                id: pillRow

                x: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Rectangle {
                    id: pillDot

                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    radius: 5
                    color: Theme.resolve(view.block.colour || "--qm-coral")
                }

                Text {
                    id: pillIcon

                    anchors.verticalCenter: parent.verticalCenter
                    text: view.block.icon || ""
                    font.family: Theme.bodyFamily
                    font.pixelSize: 16
                }

                Text {
                    id: pillTitle

                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, pill.width - 28 - pillDot.width - pillIcon.width - 2 * pillRow.spacing)
                    text: view.block.title || ""
                    elide: Text.ElideRight
                    color: Theme.text
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.bodySize
                    font.weight: Font.Bold
                }
            }
        }

        Row {
            id: actions

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            QmButton {
                objectName: "focusSoundToggle"
                visible: view.isWork
                variant: "ghost"
                size: "sm"
                iconText: "🎧"
                selected: Day.settings.focusSound
                text: Messages.t(Day.settings.focusSoundKind === "white" ? "focus.soundWhite" : "focus.soundPink")
                tooltip: Messages.t("focus.soundHint")
                Accessible.checkable: true
                Accessible.checked: selected
                onClicked: Day.updateSettings({ "focusSound": !Day.settings.focusSound })
            }

            QmButton {
                objectName: "miniTimerButton"
                variant: "ghost"
                size: "sm"
                iconText: "🪟"
                text: Messages.t("focus.miniTimer")
                onClicked: Day.showMiniTimer()
            }
        }
    }

    FocusAbout {
        width: parent.width
        block: view.block
    }

    Column {
        width: parent.width
        spacing: 12

        ProgressDisc {
            id: disc

            objectName: "focusDisc"
            anchors.horizontalCenter: parent.horizontalCenter
            size: Math.max(120, Math.min(300, view.Window.width - 64, view.width))
            remaining: 1 - Day.progress
            phase: view.phase
            colour: view.block.colour || "--qm-coral"
            label: Messages.t("focus.timerLabel", { "count": view.minutesLeft })

            TimerDigits {
                objectName: "focusCountdown"
                visible: Day.settings.showTimerNumbers
                anchors.centerIn: parent
                text: Day.countdown
                pixelSize: disc.size * (places > 6 ? 0.12 : 0.17)
            }

            Text {
                objectName: "focusDiscIcon"
                visible: !Day.settings.showTimerNumbers
                anchors.centerIn: parent
                text: view.block.icon || ""
                font.family: Theme.bodyFamily
                font.pixelSize: disc.size * 0.2
            }
        }

        Text {
            objectName: "focusPhase"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.block.phaseLabel
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.smallSize
            font.weight: Font.DemiBold
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    FocusControls {
        width: parent.width
        block: view.block
        isWork: view.isWork
        onExtendClicked: view.extend()
        onWrapUpClicked: view.wrapUpOrFinish()
    }

    Text {
        objectName: "focusShortcutHint"
        visible: view.Window.width >= Theme.wideBreakpoint
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: Messages.t("focus.shortcuts")
        color: Theme.textMuted
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.smallSize
        wrapMode: Text.Wrap
    }

    // Each card exists only while its moment lasts, so it comes back fresh.
    Repeater {
        model: view.showBell ? 1 : 0
        onItemAdded: (index, item) => view.shownCard = item

        delegate: BellCard {
            width: view.width
            block: view.block
            onWrapUp: view.enterWrapMode()
        }
    }

    Repeater {
        id: breadcrumbCards

        model: view.showBreadcrumb ? 1 : 0
        onItemAdded: (index, item) => view.shownCard = item

        delegate: BreadcrumbCard {
            width: view.width
            nextStep: view.block.nextStep || ""
            text: view.breadcrumb
            canKeepGoing: view.wrapMode && view.phase !== Phase.Bell
            onEdited: text => view.breadcrumb = text
            onSubmitted: Day.finishActive("completed", view.breadcrumb)
            onFinishWithout: Day.finishActive("completed")
            onKeepGoing: view.wrapMode = false
            onLeave: {
                view.wrapMode = false;
                view.forceActiveFocus();
            }
        }
    }

    Repeater {
        model: view.showTaskWrap ? 1 : 0
        onItemAdded: (index, item) => view.shownCard = item

        delegate: TaskWrapCard {
            width: view.width
            block: view.block
            canKeepGoing: view.phase !== Phase.Bell
            onKeepGoing: view.wrapMode = false
        }
    }

    Repeater {
        model: view.showHabit ? 1 : 0
        onItemAdded: (index, item) => view.shownCard = item

        delegate: HabitWrapCard {
            width: view.width
        }
    }
}
