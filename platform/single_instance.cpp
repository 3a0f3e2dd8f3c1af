// One running copy per user and device folder (the real folder, whatever path reaches it):
// each top-level window of a registered class listens on a local socket named after its class
// and title; FindWindowW in another process finds it there, and SetForegroundWindow asks it to
// come to the front. The socket is released while the window is destroyed, so that a copy
// started after the window's end finds nothing.
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core.h"
#include "platform/device_folder.h"

namespace ce::detail {
namespace {

constexpr int kConnectWaitMs = 2000;

struct InstanceState {
  std::map<std::uintptr_t, QLocalServer*> servers;  // by window
  std::map<std::uintptr_t, QString> remotes;        // remote window handle -> socket name
};

InstanceState& Instances() {
  static InstanceState state;
  return state;
}

// The device folder as the file system knows it (symlinks resolved), so that two copies that
// reach one folder by different paths share one slot.
std::string RealDeviceFolder() {
  std::filesystem::path folder = DeviceFolder();
  std::error_code error;
  std::filesystem::path real = std::filesystem::weakly_canonical(folder, error);
  return (error ? folder : real).string();
}

QString SocketName(std::wstring_view className, std::wstring_view title) {
  QByteArray key = QByteArray::number(static_cast<qulonglong>(getuid())) + '\n' +
                   QByteArray::fromStdString(RealDeviceFolder()) + '\n' +
                   ToQ(className).toLower().toUtf8() + '\n' + ToQ(title).toUtf8();
  QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(24);
  return QStringLiteral("quorvel-") + QString::fromLatin1(hash);
}

}  // namespace

void ClaimInstance(Window& topLevel) {
  if (topLevel.text.empty()) return;
  QString name = SocketName(topLevel.className, topLevel.text);
  auto* server = new QLocalServer();
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(name)) {
    // Left behind by a copy that ended without releasing it (nobody answers there any more).
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
      delete server;
      return;
    }
  }
  HWND hwnd = topLevel.handle;
  QObject::connect(server, &QLocalServer::newConnection, server, [server, hwnd] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, hwnd] {
        if (socket->readAll().contains("raise")) SetForegroundWindow(hwnd);
      });
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
  Instances().servers[HandleNumber(hwnd)] = server;
}

void ReleaseInstance(Window& topLevel) {
  auto& servers = Instances().servers;
  auto it = servers.find(HandleNumber(topLevel.handle));
  if (it == servers.end()) return;
  it->second->close();
  it->second->deleteLater();
  servers.erase(it);
}

HWND FindRemoteWindow(LPCWSTR className, LPCWSTR windowName) {
  if (!className || IS_INTRESOURCE(className) || !windowName) return nullptr;
  QString name = SocketName(className, windowName);
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kConnectWaitMs)) return nullptr;
  socket.disconnectFromServer();
  auto remote = NewHandle<HWND>();
  Instances().remotes[HandleNumber(remote)] = name;
  return remote;
}

bool BringRemoteForward(HWND remote) {
  auto& remotes = Instances().remotes;
  auto it = remotes.find(HandleNumber(remote));
  if (it == remotes.end()) return false;
  QLocalSocket socket;
  socket.connectToServer(it->second);
  if (!socket.waitForConnected(kConnectWaitMs)) return false;
  socket.write("raise\n");
  bool sent = socket.waitForBytesWritten(kConnectWaitMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectWaitMs);
  return sent;
}

}  // namespace ce::detail
