// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x11.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include <QTest>

// Connects to the display the environment names. On failure it returns before setting connection_
// and root_, which the other methods use unchecked.
XClient::XClient() {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even when it fails, so the error must be asked for and that
    // object still released.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // The display name picks the screen: ":0.1" gives screenNumber 1, so the iterator steps once
    // and root_ is the second screen's root.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    root_ = screens.data->root;
}

XClient::~XClient() {
    if (connection_ != nullptr)
        xcb_disconnect(connection_);
}

// The 0 passed to xcb_intern_atom makes the server create a name it does not know yet; without a
// reply the result is 0, no atom. xcb allocates replies with malloc, so the caller frees them.
std::uint32_t XClient::Atom(const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
    const std::uint32_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

// Reads at most 4096 units of four bytes, 16384 bytes, and leaves the property in place. A missing
// property, one of another type and a failed request all give an empty array.
QByteArray XClient::Property(std::uint32_t window, const char* name, std::uint32_t type) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, Atom(name), type, 0, 4096), nullptr);
    QByteArray value;
    if (reply != nullptr)
        value =
            QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

// Goes through the direct children of the root only, in the server's stacking order, bottom first.
std::vector<std::uint32_t> XClient::WindowsOf(qint64 pid) {
    std::vector<std::uint32_t> found;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
    if (tree == nullptr)
        return found;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        const QByteArray owner = Property(children[i], "_NET_WM_PID", XCB_ATOM_CARDINAL);
        // A 32-bit CARDINAL arrives as four bytes in this machine's byte order; a window without
        // the property gives size 0 and is passed over.
        if (owner.size() != 4 || *reinterpret_cast<const std::uint32_t*>(owner.constData()) != pid)
            continue;
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
        // Viewable means mapped with all its ancestors. The reply is null if the window was
        // destroyed since the tree was read.
        if (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            found.push_back(children[i]);
        std::free(attributes);
    }
    std::free(tree);
    return found;
}

// Qt's events are processed between the polls. On a timeout the last list is returned, perhaps
// shorter than count, so the caller has to check its size.
std::vector<std::uint32_t> XClient::WaitForWindows(qint64 pid, std::size_t count, int timeoutMs) {
    std::vector<std::uint32_t> windows;
    [[maybe_unused]] const bool found = QTest::qWaitFor(
        [&] {
            windows = WindowsOf(pid);
            return windows.size() >= count;
        },
        timeoutMs);
    return windows;
}

QStringList XClient::WmClass(std::uint32_t window) {
    const QByteArray value = Property(window, "WM_CLASS", XCB_ATOM_STRING);
    QStringList parts;
    // The property holds two strings, each ended by a NUL: "a\0B\0" splits into "a", "B" and an
    // empty part, which is dropped.
    for (const QByteArray& part : value.split('\0'))
        if (!part.isEmpty())
            parts += QString::fromLocal8Bit(part);
    return parts;
}

QString XClient::Caption(std::uint32_t window) {
    return QString::fromUtf8(Property(window, "_NET_WM_NAME", Atom("UTF8_STRING")));
}

// Sends the message a window manager sends for its close button. With an empty event mask the
// server delivers it to the client that created the window, which decides whether to close.
void XClient::RequestClose(std::uint32_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("WM_PROTOCOLS");
    message.data.data32[0] = Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    Sync();
}

void XClient::Move(std::uint32_t window, int x, int y) {
    // The values must follow the order of the mask's bits, x before y. A negative coordinate
    // travels as its two's complement: -10 as 0xFFFFFFF6.
    const std::uint32_t position[] = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)};
    xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    Sync();
}

// The size is asked first because the image request needs it. The picture is null when either
// request fails, as for a window that is not viewable.
QImage XClient::Picture(std::uint32_t window) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    if (geometry == nullptr)
        return {};
    const int width = geometry->width;
    const int height = geometry->height;
    const int depth = geometry->depth;
    std::free(geometry);
    // The tests' server has 24-bit colour, kept in 32 bits a pixel: Qt's RGB32.
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(connection_,
                            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), ~0U),
                            nullptr);
    if (image == nullptr)
        return {};
    QImage picture;
    // The length check ensures rows without padding: 100 by 50 pixels must be 20000 bytes. The
    // QImage only wraps the reply's memory, so copy() has to come before the free.
    if (depth == 24 && xcb_get_image_data_length(image) == width * height * 4)
        picture = QImage(xcb_get_image_data(image), width, height, width * 4, QImage::Format_RGB32).copy();
    std::free(image);
    return picture;
}

void XClient::MovePointer(int x, int y) {
    // With no source window the move is unconditional, and with the root as destination x and y
    // are absolute.
    xcb_warp_pointer(connection_, XCB_NONE, root_, 0, 0, 0, 0, static_cast<std::int16_t>(x),
                     static_cast<std::int16_t>(y));
    Sync();
}

// xcb buffers requests that have no reply; waiting for this one also flushes them, so they are not
// lost if the connection closes next. The focus itself is discarded.
void XClient::Sync() {
    // A round trip: when its reply comes, the server has carried out every request before it.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}
