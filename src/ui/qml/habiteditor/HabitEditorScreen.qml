pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// A new habit, started from the library or from scratch, or a stored one to change,
// pause or remove. An id no habit has opens the new-habit flow.
PageFrame {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})
    readonly property string habitId: String(screen.params.id || "")
    readonly property habitDraft stored: {
        Day.habits;
        return HabitEditor.storedDraft(screen.habitId);
    }
    readonly property bool editing: screen.stored.id !== ""
    // A template key, "custom", or "" while a new habit has no start yet.
    property string choice: ""
    readonly property bool formShown: screen.editing || screen.choice !== ""
    property string category: "other"

    objectName: "screen"

    function fill(draft: habitDraft) {
        words.anchorText = draft.anchor;
        words.actionText = draft.fullVersion;
        words.tinyText = draft.tinyVersion;
        details.nameText = draft.name;
        details.iconText = draft.icon;
        details.fixed = draft.type === HabitType.Fixed;
        details.timeText = draft.fixedTime;
        details.minutesText = draft.minutes;
        details.triedSaving = false;
        screen.category = draft.category;
    }

    // Read afresh rather than through `stored`, which may not have followed a new id yet.
    function reset() {
        const draft = HabitEditor.storedDraft(screen.habitId);
        screen.choice = "";
        screen.fill(draft);
        if (draft.id !== "")
            words.focusFirst();
    }

    function pick(key: string) {
        screen.choice = key;
        screen.fill(key === "custom" ? HabitEditor.blankDraft() : HabitEditor.templateDraft(key));
        words.focusFirst();
    }

    function submit() {
        details.triedSaving = true;
        if (details.focusRefusal())
            return;
        const draft = HabitEditor.blankDraft();
        draft.id = screen.stored.id;
        draft.name = details.nameText;
        draft.anchor = words.anchorText;
        draft.fullVersion = words.actionText;
        draft.tinyVersion = words.tinyText;
        draft.type = details.fixed ? HabitType.Fixed : HabitType.Floating;
        draft.fixedTime = details.timeText;
        draft.minutes = details.minutesText;
        draft.category = screen.category;
        draft.icon = details.iconText;
        if (HabitEditor.save(draft))
            App.router.navigate("/habits");
    }

    onHabitIdChanged: screen.reset()
    onEditingChanged: screen.reset()
    Component.onCompleted: screen.reset()

    QmButton {
        objectName: "habitEditorBack"
        variant: "ghost"
        size: "sm"
        iconText: "←"
        text: Messages.t("common.back")
        onClicked: App.router.navigate("/habits")
    }

    PageHeader {
        title: Messages.t(screen.editing ? "wizard.editTitle" : "wizard.title")
    }

    HabitLibraryPicker {
        visible: !screen.editing
        choice: screen.choice
        onPicked: key => screen.pick(key)
    }

    HabitWordsCard {
        id: words

        visible: screen.formShown
        width: parent.width
        onSubmitted: screen.submit()
    }

    HabitDetailsCard {
        id: details

        visible: screen.formShown
        width: parent.width
        onSubmitted: screen.submit()
    }

    Flow {
        visible: screen.formShown
        width: parent.width
        spacing: 12

        QmButton {
            objectName: "habitSave"
            variant: "primary"
            size: "lg"
            text: Messages.t("wizard.save")
            onClicked: screen.submit()
        }

        QmButton {
            objectName: "habitPause"
            visible: screen.editing
            size: "lg"
            text: Messages.t(screen.stored.active ? "habits.pause" : "habits.resume")
            onClicked: {
                if (HabitEditor.setActive(screen.stored.id, !screen.stored.active))
                    App.router.navigate("/habits");
            }
        }

        QmButton {
            objectName: "habitRemove"
            visible: screen.editing
            variant: "ghost"
            size: "lg"
            text: Messages.t("wizard.delete")
            onClicked: {
                if (HabitEditor.remove(screen.stored.id))
                    App.router.navigate("/habits");
            }
        }
    }
}
