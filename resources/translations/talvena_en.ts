<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>card check</name>
    <message>
        <source>Приложите к экрану банковскую карту и подгоните рамку под её края.</source>
        <translation>Hold a bank card against the screen and fit the frame to its edges.</translation>
    </message>
    <message>
        <source>Рамка больше: + или стрелка вверх / вправо; меньше: - или стрелка вниз / влево.</source>
        <translation>Larger frame: + or arrow up / right; smaller: - or arrow down / left.</translation>
    </message>
    <message>
        <source>Enter — принять диагональ, Esc — оставить прежнюю.</source>
        <translation>Enter: accept the diagonal; Esc: keep the previous one.</translation>
    </message>
    <message>
        <source>Диагональ: %1,%2 дюйма</source>
        <translation>Diagonal: %1.%2 inches</translation>
    </message>
</context>
<context>
    <name>dialog IDD_DIALOG1</name>
    <message>
        <source>Выйти из программы</source>
        <translation>Leave the program</translation>
    </message>
    <message>
        <source>Начать работу</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Ввод параметров.    Если надо, измените!</source>
        <translation>Parameters.    Change them if needed!</translation>
    </message>
    <message>
        <source>Дальность до дисплея</source>
        <translation>Distance to display</translation>
    </message>
    <message>
        <source>сантиметров</source>
        <translation>centimetres</translation>
    </message>
    <message>
        <source>Диагональ дисплея</source>
        <translation>Display diagonal</translation>
    </message>
    <message>
        <source>дюймов</source>
        <translation>inches</translation>
    </message>
    <message>
        <source>Разрешение экрана</source>
        <translation>Screen resolution</translation>
    </message>
    <message>
        <source>Объем тренировки</source>
        <translation>Training volume</translation>
    </message>
    <message>
        <source>изображений</source>
        <translation>images</translation>
    </message>
    <message>
        <source>пикселов на экран</source>
        <translation>pixels on screen</translation>
    </message>
    <message>
        <source>(Не поленитесь, измерьте!</source>
        <translation>(Do measure it, please!</translation>
    </message>
    <message>
        <source>1дюйм=25.4мм)</source>
        <translation>1in=25.4mm)</translation>
    </message>
    <message>
        <source>Сверить с картой…</source>
        <translation>Check with a card…</translation>
    </message>
</context>
<context>
    <name>dialog IDD_EYE</name>
    <message>
        <source>Точный тест: какой глаз?</source>
        <translation>Precise test: which eye?</translation>
    </message>
    <message>
        <source>Проверяйте каждый глаз отдельно: другой прикройте ладонью, не нажимая на него.</source>
        <translation>Test each eye on its own: cover the other with your palm, without pressing on it.</translation>
    </message>
    <message>
        <source>Если для этого расстояния вы носите очки, наденьте их.</source>
        <translation>If you wear glasses for this distance, put them on.</translation>
    </message>
    <message>
        <source>40 колец любого размера; на каждое 2 секунды: левая кнопка или ←, если разрыв слева, правая или →, если справа. Обе кнопки или Esc - прервать.</source>
        <translation>40 rings of any size, 2 seconds for each: the left button or ← when the gap is on the left, the right button or → when it is on the right. Both buttons or Esc: stop.</translation>
    </message>
    <message>
        <source>Правый глаз</source>
        <translation>Right eye</translation>
    </message>
    <message>
        <source>Левый глаз</source>
        <translation>Left eye</translation>
    </message>
    <message>
        <source>Оба глаза</source>
        <translation>Both eyes</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>drawing window</name>
    <message>
        <source>Тренажер для глаз</source>
        <translation>Eye Trainer</translation>
    </message>
</context>
<context>
    <name>file errors</name>
    <message>
        <source>на диске не осталось места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>исчерпана дисковая квота</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>нет прав доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>файловая система только для чтения</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>на месте файла находится папка</source>
        <translation>a folder stands where the file should be</translation>
    </message>
    <message>
        <source>в пути к файлу стоит не папка</source>
        <translation>something in the file&apos;s path is not a folder</translation>
    </message>
    <message>
        <source>папка не найдена</source>
        <translation>folder not found</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>не удалось открыть</source>
        <translation>cannot open</translation>
    </message>
    <message>
        <source>не удалось записать</source>
        <translation>cannot write</translation>
    </message>
    <message>
        <source>не удалось сохранить на диск</source>
        <translation>cannot save to disk</translation>
    </message>
    <message>
        <source>не удалось закрыть</source>
        <translation>cannot close</translation>
    </message>
    <message>
        <source>не удалось прочитать</source>
        <translation>cannot read</translation>
    </message>
    <message>
        <source>не удалось создать папку для файла</source>
        <translation>cannot make the file&apos;s folder</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>в записи есть конец строки</source>
        <translation>the record holds a line end</translation>
    </message>
</context>
<context>
    <name>instruction</name>
    <message>
        <source>Программа - тренажер для глаз TALVENA. </source>
        <translation>TALVENA, a program that trains the eyes. </translation>
    </message>
    <message>
        <source>НАЧАЛО: левая кнопка мыши - ТРЕНИРОВКА с текущим размером, правая - ПРОВЕРКА ЗРЕНИЯ, обе кнопки -  выход из программы</source>
        <translation>START: left mouse button - TRAINING at the current size, right - VISION TEST, both buttons - leave the program</translation>
    </message>
    <message>
        <source>ТРЕНИРОВКА: Цифра слева - жмите левую кнопку мыши, справа - правую, обе кнопки - переход в НАЧАЛО</source>
        <translation>TRAINING: figure on the left - press the left mouse button, on the right - the right one, both - back to START</translation>
    </message>
    <message>
        <source>ПРОВЕРКА ЗРЕНИЯ: Зазор слева - жмите левую кнопку мыши, справа - правую, обе кнопки - переход в НАЧАЛО</source>
        <translation>VISION TEST: gap on the left - press the left mouse button, on the right - the right one, both - back to START</translation>
    </message>
    <message>
        <source>Пожалуйста, напишите о своем опыте работы с программой</source>
        <translation>Please write about your experience with the program</translation>
    </message>
    <message>
        <source>Подробная инструкция: F1 на пункте меню; гостевая книга на https://talvena.example/</source>
        <translation>Full instructions: F1 on a menu item; guest book at https://talvena.example/</translation>
    </message>
</context>
<context>
    <name>menu bar</name>
    <message>
        <source>Точный_тест</source>
        <translation>Precise_test</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Итоги_тренировок</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Инструкция</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>Для этого пункта меню справки нет</source>
        <translation>There is no help for this menu item</translation>
    </message>
    <message>
        <source>Не удалось открыть справку </source>
        <translation>Cannot open the help </translation>
    </message>
    <message>
        <source>Динамика_остроты</source>
        <translation>Progress</translation>
    </message>
</context>
<context>
    <name>parameter dialog</name>
    <message>
        <source>Объем тренировки: нужно целое число изображений больше нуля.</source>
        <translation>Training volume: a whole number of images above zero is needed.</translation>
    </message>
    <message>
        <source>Разрешение этого экрана — %1 × %2 пикселов, а введено %3 × %4.
Кольца будут нарисованы не в своём размере, и острота будет измерена неверно.

Вернуться к параметрам?</source>
        <translation>This screen&apos;s resolution is %1 × %2 pixels, but %3 × %4 was entered.
The rings will not be drawn at their true size, and the acuity will be measured wrongly.

Go back to the parameters?</translation>
    </message>
    <message>
        <source>Диалог IDD_DIALOG1 не найден</source>
        <translation>Dialog IDD_DIALOG1 not found</translation>
    </message>
    <message>
        <source>Дальность до дисплея: нужно число сантиметров от 10 до 1000.</source>
        <translation>Distance to display: a number of centimetres from 10 to 1000 is needed.</translation>
    </message>
    <message>
        <source>Диагональ дисплея: нужно число дюймов от 5.0 до 99.9.</source>
        <translation>Display diagonal: a number of inches from 5.0 to 99.9 is needed.</translation>
    </message>
    <message>
        <source>Ny: нужно целое число пикселов от 320 до 9999.</source>
        <translation>Ny: a whole number of pixels from 320 to 9999 is needed.</translation>
    </message>
    <message>
        <source>Nx: нужно целое число пикселов от 320 до 9999.</source>
        <translation>Nx: a whole number of pixels from 320 to 9999 is needed.</translation>
    </message>
    <message>
        <source>Запомненное вне пределов и не предложено: %1. </source>
        <translation>Remembered but out of range, not offered: %1. </translation>
    </message>
    <message>
        <source>Разрешение — догадка: проверьте его по экрану. </source>
        <translation>The resolution is a guess: check it against the screen&apos;s. </translation>
    </message>
    <message>
        <source>Диагональ — догадка: экран не сообщает своего размера. Измерьте её или сверьте с картой.</source>
        <translation>The diagonal is a guess: the screen does not report its size. Measure it or check it with a card.</translation>
    </message>
    <message>
        <source>дальность %1 см</source>
        <translation>distance %1 cm</translation>
    </message>
    <message>
        <source>диагональ %1 дюйм.</source>
        <translation>diagonal %1 in.</translation>
    </message>
</context>
<context>
    <name>precise test</name>
    <message>
        <source>Правый глаз</source>
        <translation>Right eye</translation>
    </message>
    <message>
        <source>Левый глаз</source>
        <translation>Left eye</translation>
    </message>
    <message>
        <source>Оба глаза</source>
        <translation>Both eyes</translation>
    </message>
    <message>
        <source>Точный тест прерван: пять колец подряд остались без ответа. Результат не записан.</source>
        <translation>The precise test was stopped: five rings in a row went unanswered. No result was written.</translation>
    </message>
    <message>
        <source>не менее %1</source>
        <translation>at least %1</translation>
    </message>
    <message>
        <source>менее 0.1</source>
        <translation>below 0.1</translation>
    </message>
    <message>
        <source>%1: 95 % интервал %2</source>
        <translation>%1: 95 % interval %2</translation>
    </message>
</context>
<context>
    <name>progress</name>
    <message>
        <source>Правый глаз</source>
        <translation>Right eye</translation>
    </message>
    <message>
        <source>Левый глаз</source>
        <translation>Left eye</translation>
    </message>
    <message>
        <source>Оба глаза</source>
        <translation>Both eyes</translation>
    </message>
    <message>
        <source>Проверка зрения</source>
        <translation>Vision test</translation>
    </message>
    <message>
        <source>менее </source>
        <translation>below </translation>
    </message>
    <message>
        <source>не менее </source>
        <translation>at least </translation>
    </message>
    <message>
        <source>В файле %1 пропущено строк, которые не читаются: %2 (первая — строка %3)</source>
        <translation>%2 unreadable lines of %1 skipped (the first is line %3)</translation>
    </message>
    <message>
        <source>Файл %1 не читается</source>
        <translation>%1 cannot be read</translation>
    </message>
    <message>
        <source>Файл %1 прочитан до строки %2</source>
        <translation>%1 read up to line %2</translation>
    </message>
    <message>
        <source>Для продолжения нажмите любую кнопку мыши; S — сохранить отчёт</source>
        <translation>Press any mouse button to continue; S saves a report</translation>
    </message>
    <message>
        <source>Отчёт сохранён: %1</source>
        <translation>Report saved: %1</translation>
    </message>
    <message>
        <source>Отчёт не сохранён: %1</source>
        <translation>Report not saved: %1</translation>
    </message>
    <message>
        <source>улучшение</source>
        <translation>improved</translation>
    </message>
    <message>
        <source>ухудшение</source>
        <translation>worsened</translation>
    </message>
    <message>
        <source>изменения больше, чем может различить тест, нет</source>
        <translation>no change larger than the test can tell</translation>
    </message>
    <message>
        <source>Динамика остроты зрения</source>
        <translation>Progress of visual acuity</translation>
    </message>
    <message>
        <source>Острота зрения</source>
        <translation>Visual acuity</translation>
    </message>
    <message>
        <source>точный тест</source>
        <translation>precise test</translation>
    </message>
    <message>
        <source>проверка зрения</source>
        <translation>vision test</translation>
    </message>
    <message>
        <source>Тестов зрения пока нет</source>
        <translation>No vision tests yet</translation>
    </message>
    <message>
        <source>Динамика остроты зрения: отчёт от %1</source>
        <translation>Progress of visual acuity: report of %1</translation>
    </message>
    <message>
        <source>Для сравнения первых тестов с последними нужно не менее двух тестов одного глаза.</source>
        <translation>Comparing the first tests with the last needs at least two tests of the same eye.</translation>
    </message>
    <message>
        <source>Изменение — последние тесты (до 20) против первых (до 20) того же глаза, в logMAR: меньше — лучше, 0.1 logMAR — одна строка таблицы. Изменение названо, только когда его 95 % интервал не содержит нуля.</source>
        <translation>A change is the last tests (up to 20) against the first (up to 20) of the same eye, in logMAR: lower is better, 0.1 logMAR is one line of a chart. A change is claimed only when its 95 % interval excludes zero.</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Глаз</source>
        <translation>Eye</translation>
    </message>
    <message>
        <source>Тест</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Острота</source>
        <translation>Acuity</translation>
    </message>
    <message>
        <source>95 % интервал</source>
        <translation>95 % interval</translation>
    </message>
    <message>
        <source>logMAR</source>
        <translation>logMAR</translation>
    </message>
    <message>
        <source>Ответов</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>Расстояние, см</source>
        <translation>Distance, cm</translation>
    </message>
    <message>
        <source>Экран</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>проверка зрения (только итог)</source>
        <translation>vision test (result only)</translation>
    </message>
    <message>
        <source>talvena тренирует и измеряет, но не ставит диагнозов; результат зависит и от заданных расстояния и экрана, от света, усталости и очков.</source>
        <translation>talvena trains and measures; it does not diagnose, and a result also depends on the distance and the screen you gave, on light, tiredness and glasses.</translation>
    </message>
    <message>
        <source>Обратитесь к окулисту, если снижение повторяется в нескольких проверках, если один глаз заметно хуже другого или если зрение изменилось внезапно.</source>
        <translation>See an eye doctor when a drop repeats over several tests, when one eye tests clearly worse than the other, or whenever your sight changes suddenly.</translation>
    </message>
    <message>
        <source>Сохранить_отчёт</source>
        <translation>Save_report</translation>
    </message>
    <message>
        <source>%1, %2 – %3: %4 logMAR (%5 строки; 95 % интервал от %6 до %7) — %8</source>
        <translation>%1, %2 – %3: %4 logMAR (%5 lines; 95 % interval %6 to %7): %8</translation>
    </message>
    <message>
        <source>итог до CSV-файлов</source>
        <translation>result before the CSV files</translation>
    </message>
    <message>
        <source>тренд, 95 %</source>
        <translation>trend, 95 %</translation>
    </message>
    <message>
        <source>Тренд — оценка по всем ответам последних тестов (до 20, от 5) с её 95 % интервалом, с поправкой на колебания остроты от теста к тесту.</source>
        <translation>The trend is the estimate from every answer of the last tests (up to 20, from 5 on) with its 95 % interval, allowing for acuity varying from test to test.</translation>
    </message>
    <message>
        <source>Серые ромбы — итоги проверок из talvena.rtr, сделанных до файлов CSV; в тренд они не входят.</source>
        <translation>Grey diamonds are results from talvena.rtr of tests made before the CSV files; they are not in the trend.</translation>
    </message>
    <message>
        <source>Тестов больше, чем места: каждая отметка — все тесты одного интервала сетки, оценка по их ответам.</source>
        <translation>More tests than room: each mark is all the tests of one grid interval, estimated from their answers.</translation>
    </message>
</context>
<context>
    <name>result screens</name>
    <message>
        <source>Для продолжения нажмите любую кнопку мыши</source>
        <translation>Press any mouse button to continue</translation>
    </message>
</context>
<context>
    <name>results chart</name>
    <message>
        <source>Острота зрения</source>
        <translation>Visual acuity</translation>
    </message>
    <message>
        <source>Объем(200)</source>
        <translation>Volume(200)</translation>
    </message>
    <message>
        <source>2м</source>
        <translation>2m</translation>
    </message>
    <message>
        <source>Дальность(5м)</source>
        <translation>Distance(5m)</translation>
    </message>
    <message>
        <source>Квадрат(10)</source>
        <translation>Square(10)</translation>
    </message>
    <message>
        <source>1с</source>
        <translation>1s</translation>
    </message>
    <message>
        <source>Среднее_время(5с)</source>
        <translation>Mean_time(5s)</translation>
    </message>
    <message>
        <source>Число отжиманий(50)</source>
        <translation>Push-ups(50)</translation>
    </message>
    <message>
        <source>Линии сетки — по неделям</source>
        <translation>Grid lines: weeks</translation>
    </message>
    <message>
        <source>Линии сетки — по месяцам</source>
        <translation>Grid lines: months</translation>
    </message>
    <message>
        <source>Линии сетки — по годам</source>
        <translation>Grid lines: years</translation>
    </message>
    <message>
        <source>(&apos;Начало  &apos;,I2.2,&apos;.&apos;,I2.2,&apos;.&apos;,I4,&apos;г,&apos;,I3,&apos;час&apos;,I3,&apos;мин&apos;)</source>
        <translation>(&apos;Start  &apos;,I2.2,&apos;.&apos;,I2.2,&apos;.&apos;,I4,&apos;,&apos;,I3,&apos; h&apos;,I3,&apos; min&apos;)</translation>
    </message>
    <message>
        <source>(&apos;Конец  &apos;,I2.2,&apos;.&apos;,I2.2,&apos;.&apos;,I4,&apos;г,&apos;,I3,&apos;час&apos;,I3,&apos;мин&apos;)</source>
        <translation>(&apos;End  &apos;,I2.2,&apos;.&apos;,I2.2,&apos;.&apos;,I4,&apos;,&apos;,I3,&apos; h&apos;,I3,&apos; min&apos;)</translation>
    </message>
    <message>
        <source>Файл %1 не читается: %2</source>
        <translation>File %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Итоги неполны: строка %1 файла %2 не читается, дальше файл не прочитан</source>
        <translation>Results incomplete: line %1 of file %2 cannot be read, the file was not read further</translation>
    </message>
    <message>
        <source>Файл итогов: %1</source>
        <translation>Results file: %1</translation>
    </message>
    <message>
        <source>; файл итогов: %1</source>
        <translation>; results file: %1</translation>
    </message>
    <message>
        <source> (пока не создан)</source>
        <translation> (not created yet)</translation>
    </message>
</context>
<context>
    <name>results file</name>
    <message>
        <source>Результат не записан в файл %1:</source>
        <translation>The result was not written to %1:</translation>
    </message>
</context>
<context>
    <name>status bar</name>
    <message>
        <source>Точный тест. %1: ответ %2 из %3.</source>
        <translation>Precise test. %1: answer %2 of %3.</translation>
    </message>
    <message>
        <source>Измеримая острота: до %1</source>
        <translation>Measurable acuity: up to %1</translation>
    </message>
    <message>
        <source>Острота %1: разрыв кольца %2 пикс.</source>
        <translation>Acuity %1: ring gap %2 px</translation>
    </message>
    <message>
        <source>Окно на экране %1, а параметры введены для %2: кольца будут не своего размера.</source>
        <translation>The window is on a %1 screen, but the parameters were entered for %2: the rings will not be drawn at their true size.</translation>
    </message>
    <message>
        <source>Разрыв кольца меньше половины пикселя даже при 0.1</source>
        <translation>The ring&apos;s gap is under half a pixel even at 0.1</translation>
    </message>
    <message>
        <source> — меньше половины пикселя, этот уровень на таком экране не измерить</source>
        <translation>: under half a pixel, this level cannot be measured on this screen</translation>
    </message>
    <message>
        <source>лишь дальше 10 м</source>
        <translation>only beyond 10 m</translation>
    </message>
    <message>
        <source>с %1 см</source>
        <translation>from %1 cm</translation>
    </message>
    <message>
        <source>; 1.0 измерима %1, 2.0 — %2</source>
        <translation>; 1.0 is measurable %1, 2.0 %2</translation>
    </message>
    <message>
        <source>Окно мало для картинки, проверка и тренировка стоят: растяните окно или разверните его.</source>
        <translation>The window is too small for the picture, the test and the training stand still: enlarge or maximise it.</translation>
    </message>
    <message>
        <source>Окно частью за краем, проверка и тренировка стоят: верните его на место.</source>
        <translation>The window is partly past the edge, the test and the training stand still: move it back into view.</translation>
    </message>
    <message>
        <source>: это высший уровень проверки. </source>
        <translation>: the test&apos;s highest level. </translation>
    </message>
    <message>
        <source>: выше этот экран с такого расстояния не показывает. </source>
        <translation>: this screen shows nothing higher from this distance. </translation>
    </message>
    <message>
        <source>Острота не менее %1</source>
        <translation>Acuity at least %1</translation>
    </message>
    <message>
        <source>Результаты хранятся в папке %1.</source>
        <translation>Results are kept in the folder %1.</translation>
    </message>
    <message>
        <source>Левая кнопка мыши или клавиша ←: тренировка</source>
        <translation>Left mouse button or the ← key: training</translation>
    </message>
    <message>
        <source>правая или →: проверка зрения</source>
        <translation>right or →: vision test</translation>
    </message>
    <message>
        <source>↑: точный тест</source>
        <translation>↑: precise test</translation>
    </message>
    <message>
        <source>обе кнопки: выход</source>
        <translation>both buttons: exit</translation>
    </message>
    <message>
        <source>Тренировка с размером %1</source>
        <translation>Training at size %1</translation>
    </message>
    <message>
        <source>Итоги тренировки с размером %1</source>
        <translation>Summary of the training at size %1</translation>
    </message>
    <message>
        <source>Оценка по %1 ответу: %2, logMAR %3</source>
        <translation>Estimate from %1 answer(s): %2, logMAR %3</translation>
    </message>
    <message>
        <source>Оценка по %1 ответам: %2, logMAR %3</source>
        <translation>Estimate from %1 answers: %2, logMAR %3</translation>
    </message>
    <message>
        <source>Кнопка мыши или стрелка ←/→ — сторона фигуры; обе кнопки или Esc — в начало.</source>
        <translation>Mouse button or ←/→ key: the figure&apos;s side; both buttons or Esc: back to the start.</translation>
    </message>
    <message>
        <source>Кнопка мыши или стрелка ←/→ — сторона разрыва; обе кнопки или Esc — в начало.</source>
        <translation>Mouse button or ←/→ key: the gap&apos;s side; both buttons or Esc: back to the start.</translation>
    </message>
</context>
<context>
    <name>training</name>
    <message>
        <source>Среднее время ответа</source>
        <translation>Mean answer time</translation>
    </message>
    <message>
        <source>сек.</source>
        <translation>sec.</translation>
    </message>
    <message>
        <source>Сделайте</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Ошибок нет, отжиматься не надо!</source>
        <translation>No errors, no push-ups needed!</translation>
    </message>
    <message>
        <source> попытка</source>
        <translation> attempt</translation>
    </message>
    <message>
        <source> попытки</source>
        <translation> attempts</translation>
    </message>
    <message>
        <source> попыток</source>
        <translation> attempts</translation>
    </message>
    <message>
        <source> ошибка</source>
        <translation> error</translation>
    </message>
    <message>
        <source> ошибки</source>
        <translation> errors</translation>
    </message>
    <message>
        <source> ошибок</source>
        <translation> errors</translation>
    </message>
    <message>
        <source> раз не ответили</source>
        <translation> unanswered</translation>
    </message>
    <message>
        <source>раза не ответили</source>
        <translation> unanswered</translation>
    </message>
    <message>
        <source>отжиманиe, пожалуйста!</source>
        <translation>push-up, please!</translation>
    </message>
    <message>
        <source>отжимания, пожалуйста!</source>
        <translation>push-ups, please!</translation>
    </message>
    <message>
        <source>отжиманий, пожалуйста!</source>
        <translation>push-ups, please!</translation>
    </message>
    <message>
        <source>Размер решётки: %1 пикс.</source>
        <translation>Grating size: %1 px</translation>
    </message>
</context>
<context>
    <name>vision test</name>
    <message>
        <source>Острота зрения</source>
        <translation>Visual acuity</translation>
    </message>
    <message>
        <source>(&apos;не менее &apos;,F4.2)</source>
        <translation>(&apos;at least &apos;,F4.2)</translation>
    </message>
    <message>
        <source>Проверка зрения не начата: с %1 см разрыв кольца даже при остроте %2 меньше половины пикселя этого экрана.
Кольца можно показать с %3 см.</source>
        <translation>The vision test was not started: from %1 cm the ring&apos;s gap is under half a pixel of this screen even at acuity %2.
The rings can be shown from %3 cm.</translation>
    </message>
    <message>
        <source>не определён</source>
        <translation>undetermined</translation>
    </message>
    <message>
        <source>Оценка по всем ответам: %1, 95 % интервал %2</source>
        <translation>Estimate from all answers: %1, 95 % interval %2</translation>
    </message>
    <message>
        <source>logMAR %1, 95 % интервал %2</source>
        <translation>logMAR %1, 95 % interval %2</translation>
    </message>
    <message>
        <source>не менее %1</source>
        <translation>at least %1</translation>
    </message>
    <message>
        <source>не более %1</source>
        <translation>at most %1</translation>
    </message>
    <message>
        <source>Оценка по всем ответам: не определена</source>
        <translation>Estimate from all answers: undetermined</translation>
    </message>
    <message>
        <source>Оценка по всем ответам: %1 (с вероятностью 95 %)</source>
        <translation>Estimate from all answers: %1 (95 % confidence)</translation>
    </message>
    <message>
        <source>logMAR не определён</source>
        <translation>logMAR undetermined</translation>
    </message>
    <message>
        <source>logMAR %1 (с вероятностью 95 %)</source>
        <translation>logMAR %1 (95 % confidence)</translation>
    </message>
    <message>
        <source>не определена</source>
        <translation>undetermined</translation>
    </message>
    <message>
        <source>Проверьте расстояние до экрана (задано %1 см) и ответы: жмите кнопку</source>
        <translation>Check the distance to the screen (set: %1 cm) and your answers: press the</translation>
    </message>
    <message>
        <source>той стороны, где разрыв кольца (слева — левую), и пройдите проверку снова.</source>
        <translation>button on the side of the ring&apos;s gap (left gap: left button), then test again.</translation>
    </message>
    <message>
        <source>Острота зрения — лучший пройденный уровень; оценка — расчёт по всем ответам,</source>
        <translation>Visual acuity: the best level passed. Estimate: from every answer; the true</translation>
    </message>
    <message>
        <source>истинная острота в её интервале 95 раз из 100. Норма — 1.0 (logMAR 0.0).</source>
        <translation>acuity lies in its interval 95 times in 100. The norm is 1.0 (logMAR 0.0).</translation>
    </message>
</context>
</TS>
