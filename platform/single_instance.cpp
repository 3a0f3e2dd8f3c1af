// One running copy per device folder, whatever path or mount reaches the folder. A copy claims
// a class and title with an exclusive lock on a lock file in the device folder; the lock, not
// the timing of two starts, decides which copy runs. FindWindowW that finds no other copy
// takes the claim at once, so no copy can slip in between the look and the window, and the
// top-level window of that class and title keeps it until the window is destroyed (the
// process's end releases it too). While it holds the claim the window listens on a local
// socket named after the folder's identity, its class and its title, which only carries the
// request to come to the front (SetForegroundWindow from another process).
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/core.h"
#include "platform/device_folder.h"

namespace ce::detail {
namespace {

constexpr int kConnectWaitMs = 2000;
constexpr int kConnectRetryMs = 50;

// A claim this process holds, by socket name.
struct Claim {
  int lock = -1;                   // the locked lock file; -1 where the folder allows no lock
  QLocalServer* server = nullptr;  // listening while a window holds the claim
  std::uintptr_t window = 0;       // 0 while taken by a look that found no other copy
};

struct InstanceState {
  std::map<QString, Claim> claims;
  std::map<std::uintptr_t, QString> remotes;  // remote window handle -> socket name
};

InstanceState& Instances() {
  static InstanceState state;
  return state;
}

QByteArray Digest(const QByteArray& key) {
  return QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(24);
}

QByteArray ClassAndTitle(std::wstring_view className, std::wstring_view title) {
  return ToQ(className).toLower().toUtf8() + '\n' + ToQ(title).toUtf8();
}

// The device folder as the file system knows it: its device and inode, the same through a
// symlink or a bind mount; its path where it cannot be looked at.
QByteArray FolderIdentity() {
  std::filesystem::path folder = DeviceFolder();
  struct stat st;
  if (stat(folder.c_str(), &st) != 0) return QByteArray::fromStdString(folder.string());
  return QByteArray::number(static_cast<qulonglong>(st.st_dev)) + ':' +
         QByteArray::number(static_cast<qulonglong>(st.st_ino));
}

QString SocketName(std::wstring_view className, std::wstring_view title) {
  QByteArray key = QByteArray::number(static_cast<qulonglong>(getuid())) + '\n' + FolderIdentity() + '\n' +
                   ClassAndTitle(className, title);
  return QStringLiteral("quorvel-") + QString::fromLatin1(Digest(key));
}

enum class LockOutcome { Taken, HeldElsewhere, Unavailable };

// Takes the lock of the class and title in the device folder without waiting. Unavailable
// when the folder gives no lock file or its file system no locks.
LockOutcome TakeLock(std::wstring_view className, std::wstring_view title, int& lock) {
  std::string name = "instance-" + Digest(ClassAndTitle(className, title)).toStdString() + ".lock";
  std::filesystem::path path = DeviceFolder() / name;
  // Not passed on to the programs this copy starts: the copy that a restore starts must find
  // the claim free once this one has released it.
  lock = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
  if (lock < 0) return LockOutcome::Unavailable;
  if (flock(lock, LOCK_EX | LOCK_NB) == 0) return LockOutcome::Taken;
  bool held = errno == EWOULDBLOCK;
  close(lock);
  lock = -1;
  return held ? LockOutcome::HeldElsewhere : LockOutcome::Unavailable;
}

void EndClaim(Claim& claim) {
  if (claim.server) {
    claim.server->close();
    claim.server->deleteLater();
  }
  if (claim.lock >= 0) close(claim.lock);
}

bool ServerListening(const QString& name) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kConnectWaitMs)) return false;
  socket.disconnectFromServer();
  return true;
}

HWND RemoteWindow(const QString& name) {
  auto remote = NewHandle<HWND>();
  Instances().remotes[HandleNumber(remote)] = name;
  return remote;
}

// Listens for the request to come forward, for the window that holds the claim. A socket left
// at the name by a copy that ended without closing it is taken over only under the lock,
// which proves that no copy runs there.
QLocalServer* Listen(const QString& name, bool locked, HWND hwnd) {
  auto* server = new QLocalServer();
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(name) && !(locked && QLocalServer::removeServer(name) && server->listen(name))) {
    delete server;
    return nullptr;
  }
  QObject::connect(server, &QLocalServer::newConnection, server, [server, hwnd] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, hwnd] {
        if (socket->readAll().contains("raise")) SetForegroundWindow(hwnd);
      });
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
  return server;
}

}  // namespace

void ClaimInstance(Window& topLevel) {
  if (topLevel.text.empty()) return;
  QString name = SocketName(topLevel.className, topLevel.text);
  auto& claims = Instances().claims;
  auto it = claims.find(name);
  if (it != claims.end() && it->second.window) return;  // an earlier window of this process keeps it
  if (it == claims.end()) {
    Claim claim;
    if (TakeLock(topLevel.className, topLevel.text, claim.lock) == LockOutcome::HeldElsewhere) return;
    it = claims.emplace(name, claim).first;
  }
  Claim& claim = it->second;
  claim.window = HandleNumber(topLevel.handle);
  claim.server = Listen(name, claim.lock >= 0, topLevel.handle);
}

void ReleaseInstance(Window& topLevel) {
  auto& claims = Instances().claims;
  for (auto it = claims.begin(); it != claims.end(); ++it) {
    if (it->second.window != HandleNumber(topLevel.handle)) continue;
    EndClaim(it->second);
    claims.erase(it);
    return;
  }
}

void ResetInstances() {
  auto& state = Instances();
  for (auto& [name, claim] : state.claims) EndClaim(claim);
  state.claims.clear();
  state.remotes.clear();
}

// Another copy runs when it holds the lock. A claim of this process answers as another
// copy's would: found while a window holds it, not found while only a look took it.
HWND FindRemoteWindow(LPCWSTR className, LPCWSTR windowName) {
  if (!className || IS_INTRESOURCE(className) || !windowName) return nullptr;
  QString name = SocketName(className, windowName);
  auto& claims = Instances().claims;
  if (auto it = claims.find(name); it != claims.end()) return it->second.window ? RemoteWindow(name) : nullptr;
  Claim claim;
  switch (TakeLock(className, windowName, claim.lock)) {
    case LockOutcome::Taken:
      claims.emplace(name, claim);
      return nullptr;
    case LockOutcome::HeldElsewhere:
      return RemoteWindow(name);
    case LockOutcome::Unavailable:
      break;
  }
  return ServerListening(name) ? RemoteWindow(name) : nullptr;
}

// The running copy holds the claim from its first look on, and listens only once its window
// is made: the request waits a little for it.
bool BringRemoteForward(HWND remote) {
  auto& remotes = Instances().remotes;
  auto it = remotes.find(HandleNumber(remote));
  if (it == remotes.end()) return false;
  QLocalSocket socket;
  QDeadlineTimer deadline(kConnectWaitMs);
  for (socket.connectToServer(it->second); !socket.waitForConnected(deadline.remainingTime());
       socket.connectToServer(it->second)) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(kConnectRetryMs);
  }
  socket.write("raise\n");
  bool sent = socket.waitForBytesWritten(kConnectWaitMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectWaitMs);
  return sent;
}

}  // namespace ce::detail
