pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Project cards in one or two columns; each row as tall as its tallest card.
Grid {
    id: grid

    property var projects: []

    spacing: 16
    Accessible.role: Accessible.List

    Repeater {
        model: grid.projects

        delegate: ProjectCard {
            required property project modelData

            shown: modelData
            width: (grid.width - (grid.columns - 1) * grid.spacing) / grid.columns
        }
    }
}
